// Listing keys by their start (the world builder finds a column's saved chunks by it), and a
// store file that can be read but not written.
#include "engine/prefs/Prefs.h"

#include "AsReader.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::Prefs;

// Keys are saved out of order to show that the list is sorted. A prefix is matched character by
// character: "(2 " finds itself and the two keys with a space after the 2, but not "(21 0 0)".
TEST(PrefsKeys, AreListedByTheirExactStartInKeyOrder) {
    auto prefs = Prefs::OpenInMemory();
    for (const char* key : {"(2 3 -1)", "(2 0 -1)", "(21 0 0)", "(2_x", "(2%", "PP", "(1 0 0)", "(2 ", "("})
        prefs->SetString(key, "{}");
    EXPECT_EQ(prefs->KeysWithPrefix("(2 "), (std::vector<std::string>{"(2 ", "(2 0 -1)", "(2 3 -1)"}));
    // Pattern characters of SQL are plain characters here.
    EXPECT_EQ(prefs->KeysWithPrefix("(2_"), (std::vector<std::string>{"(2_x"}));
    EXPECT_EQ(prefs->KeysWithPrefix("(2%"), (std::vector<std::string>{"(2%"}));
    // Of the nine keys, PP alone does not start with a bracket.
    EXPECT_EQ(prefs->KeysWithPrefix("(").size(), 8u);
    EXPECT_EQ(prefs->KeysWithPrefix("").size(), 9u);
    EXPECT_TRUE(prefs->KeysWithPrefix("Q").empty());
    EXPECT_EQ(prefs->KeysWithPrefix("x' OR 1=1 --"), std::vector<std::string>{});
}

TEST(PrefsReadOnly, AFileThatCannotBeWrittenIsReadAsItIsAndEveryWriteFailsAndSaysSo) {
    TempFolder folder;
    // Other users may enter and read the folder but not create files in it.
    chmod(folder.path.c_str(), 0755);
    {
        auto prefs = Prefs::OpenFile(folder / "prefs.sqlite");
        ASSERT_FALSE(prefs->InMemory());
        prefs->SetFloat("First", 0.375f);
        prefs->SetString("PP", R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0}})");
    }
    // The body answers with a different number for each failed step, so the status compared below
    // tells which one broke: 3 means a write was accepted.
    const int status = AsReader(folder.path, [&] {
        testing::internal::CaptureStderr();
        auto prefs = Prefs::OpenFile(folder / "prefs.sqlite");
        if (prefs->InMemory() || !prefs->ReadOnly()) return 1;
        if (prefs->GetFloat("First") != 0.375f || !prefs->HasKey("PP")) return 2;   // the saved world
        if (prefs->SetString("PP", "{}")) return 3;                                  // nothing kept
        if (prefs->GetString("PP") == "{}") return 4;
        // Taken after the writes, because getting the captured text also ends the capture and the
        // report of the refused SetString has to be in it.
        const std::string said = testing::internal::GetCapturedStderr();
        if (said.find("can be read but not written") == std::string::npos) return 5;
        if (said.find("Could not save") == std::string::npos) return 6;
        return 0;
    });
    EXPECT_EQ(status, 0);
    // Nothing was moved aside or changed.
    auto prefs = Prefs::OpenFile(folder / "prefs.sqlite");
    EXPECT_EQ(prefs->GetString("PP"), R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0}})");
    int files = 0;
    // Just the exact name is counted, so log files of the store opened above do not add to the
    // sum.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) files += entry.path().filename() == "prefs.sqlite";
    EXPECT_EQ(files, 1);
}

}  // namespace
