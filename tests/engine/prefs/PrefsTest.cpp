/*
 * Fixes what a caller of the preferences store can rely on: defaults, exact round trips, reads
 * across types, deletion, odd keys, persistence and the current store. Tests of plain reading and
 * writing use a store in memory. Where the file matters, a TempFolder holds it, and the store is
 * destroyed before the file is opened a second time, which shows that values come from disk. The
 * current store is shared, so tests that replace it do so under ScopedCurrentPrefs.
 */
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedCurrentPrefs.h"

#include "TempFolder.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <unistd.h>

namespace {

using engine::Prefs;

TEST(Prefs, MissingKeyReadsTheDefaultTheCallerGives) {
    auto prefs = Prefs::OpenInMemory();
    EXPECT_FALSE(prefs->HasKey("PlayerFar"));
    EXPECT_EQ(prefs->GetInt("PlayerFar", 80), 80);
    // Reading with a default does not save it: the 80 given one line earlier is gone and the key
    // reads 0.
    EXPECT_EQ(prefs->GetInt("PlayerFar"), 0);
    EXPECT_EQ(prefs->GetFloat("First", -1.5f), -1.5f);
    EXPECT_EQ(prefs->GetString("Quibbets", "none"), "none");
    EXPECT_EQ(prefs->GetString("Quibbets"), "");
}

TEST(Prefs, EachTypeReadsBackExactly) {
    auto prefs = Prefs::OpenInMemory();
    for (int value : {0, -1, 5, INT_MIN, INT_MAX}) {
        ASSERT_TRUE(prefs->SetInt("Balls", value));
        // 42 is not among the saved values, so a lost write would show as 42.
        EXPECT_EQ(prefs->GetInt("Balls", 42), value);
    }
    // A float widens to a double, the type SQLite keeps, without rounding, so exact comparison
    // holds down to FLT_TRUE_MIN.
    for (float value : {0.1f, -3.5f, 1234.5678f, FLT_MAX, FLT_TRUE_MIN, -0.0f}) {
        ASSERT_TRUE(prefs->SetFloat("First", value));
        EXPECT_EQ(prefs->GetFloat("First", 42.0f), value);
    }
    // The explicit length 10 counts the zero byte (3 + 1 + 6); a read that stopped there would
    // give back nul alone.
    for (std::string value : {std::string(), std::string("Ёжик 🦔"), std::string(100000, 'x'),
                              std::string("nul\0inside", 10)}) {
        ASSERT_TRUE(prefs->SetString("Quibbets", value));
        EXPECT_EQ(prefs->GetString("Quibbets", "default"), value);
    }
    EXPECT_TRUE(prefs->HasKey("Quibbets"));   // even holding the empty string
}

// A value of another type reads as the number its text stands for, else as absent; either way the
// log says so once per key.
TEST(Prefs, KeyHoldingAnotherTypeReadsItsNumberOrTheDefaultAndSaysSoOnce) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("Count", 3);
    prefs->SetFloat("First", 2.5f);
    prefs->SetString("PP", "7");
    prefs->SetString("Balls", "25");
    prefs->SetString("Rate", "25 balls");
    prefs->SetString("First1", "0.125");
    prefs->SetFloat("Pers", 4.0f);
    engine::Debug::Capture capture;
    EXPECT_EQ(prefs->GetFloat("Count", -1.0f), 3.0f);   // a whole number is a float's value
    // Numbers are not turned into text, so a string read of an integer gives the default.
    EXPECT_EQ(prefs->GetString("Count", "d"), "d");
    EXPECT_EQ(prefs->GetInt("First", -1), -1);          // 2.5 is no whole number
    EXPECT_EQ(prefs->GetString("First", "d"), "d");
    EXPECT_EQ(prefs->GetInt("PP", -1), 7);
    EXPECT_EQ(prefs->GetFloat("PP", -1.0f), 7.0f);
    EXPECT_EQ(prefs->GetInt("Balls", 10), 25);
    EXPECT_EQ(prefs->GetInt("Balls", 10), 25);
    // The text has to be a number as a whole: "25 balls" gives the default, not 25.
    EXPECT_EQ(prefs->GetInt("Rate", -1), -1);
    EXPECT_EQ(prefs->GetFloat("First1", 0.0f), 0.125f);
    EXPECT_EQ(prefs->GetInt("Pers", -1), 4);
    int ballsLines = 0;
    for (const auto& line : capture.lines()) ballsLines += line.text.find("\"Balls\" holds a text") != std::string::npos;
    EXPECT_EQ(ballsLines, 1);
}

TEST(Prefs, NullAndRawBytesReadAsNotSaved) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    Prefs::OpenFile(file)->SetInt("Balls", 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A plain connection adds rows without touching the table layout, so the file still opens as a
    // store. The NULL, the blob and the integer read as a string each give the default, and Balls
    // beside them keeps its 4.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('First', NULL), ('Count', x'0102'), ('Quibbets', 5)",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    auto prefs = Prefs::OpenFile(file);
    EXPECT_EQ(prefs->GetFloat("First", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("Count", -1), -1);
    EXPECT_EQ(prefs->GetString("Quibbets", "d"), "d");
    EXPECT_EQ(prefs->GetInt("Balls", -1), 4);
}

TEST(Prefs, WritingAnotherTypeReplacesTheValue) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("Shadow", 1);
    prefs->SetString("Shadow", "on");
    EXPECT_EQ(prefs->GetString("Shadow"), "on");
    // The old 1 is gone and "on" does not stand for a number, so the default comes back.
    EXPECT_EQ(prefs->GetInt("Shadow", -1), -1);
}

TEST(Prefs, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEverything) {
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("StartSize", 4);
    prefs->SetInt("Rate", 1);
    prefs->SetString("(0 3 -1)", "{}");
    ASSERT_TRUE(prefs->DeleteKey("Rate"));
    EXPECT_FALSE(prefs->HasKey("Rate"));
    EXPECT_EQ(prefs->GetInt("StartSize"), 4);
    // Success means that the key is not there afterwards, not that it was there before.
    EXPECT_TRUE(prefs->DeleteKey("never there"));
    ASSERT_TRUE(prefs->DeleteAll());
    EXPECT_FALSE(prefs->HasKey("StartSize"));
    EXPECT_FALSE(prefs->HasKey("(0 3 -1)"));
    prefs->SetInt("StartSize", 5);   // the store still works after emptying
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);
}

TEST(Prefs, KeysAndValuesThatLookLikeSqlAreStoredAsData) {
    const std::string hostile[] = {
        "'); DROP TABLE prefs; --", "\"; DELETE FROM prefs; --", "it's", "a;b;c",
        "' OR '1'='1", "%", "_", "key\\", "", "(1 2 3)",
    };
    auto prefs = Prefs::OpenInMemory();
    prefs->SetInt("Balls", 9);
    for (const std::string& text : hostile) prefs->SetString(text, text + " value '); --");
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_EQ(prefs->GetString(text), text + " value '); --");
    }
    // As a pattern, % would match all keys, and the quoted text pasted into SQL would make the
    // condition true for all rows. The keys checked below survive because both are compared as
    // plain text.
    prefs->DeleteKey("' OR '1'='1");
    prefs->DeleteKey("%");
    EXPECT_FALSE(prefs->HasKey("' OR '1'='1"));
    EXPECT_FALSE(prefs->HasKey("%"));
    EXPECT_TRUE(prefs->HasKey("_"));
    EXPECT_TRUE(prefs->HasKey("it's"));
    EXPECT_EQ(prefs->GetInt("Balls"), 9);
}

TEST(Prefs, ValuesOutliveTheStoreInItsFile) {
    TempFolder folder;
    auto file = folder / "deep/er/prefs.sqlite";   // folders are created
    {
        auto prefs = Prefs::OpenFile(file);
        ASSERT_FALSE(prefs->InMemory());
        prefs->SetInt("StartSize", 3);
        prefs->SetFloat("First1", 0.25f);
        prefs->SetString("PP", R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0}})");
    }
    engine::Debug::Capture log;
    auto prefs = Prefs::OpenFile(file);
    EXPECT_TRUE(log.lines().empty());   // a sound store is opened silently
    EXPECT_EQ(prefs->File(), file);
    EXPECT_EQ(prefs->GetInt("StartSize"), 3);
    EXPECT_EQ(prefs->GetFloat("First1"), 0.25f);
    EXPECT_EQ(prefs->GetString("PP"), R"({"player_pos":{"x":1.0,"y":2.0,"z":3.0}})");
}

TEST(Prefs, AFileNamedLikeTheInMemoryStoreIsStillAFile) {
    TempFolder folder;
    auto previous = std::filesystem::current_path();
    // SQLite takes the bare name :memory: for a database without a file. Hence the relative path,
    // with the working directory moved to the temporary folder and put back for later tests.
    std::filesystem::current_path(folder.path);
    {
        auto prefs = Prefs::OpenFile(":memory:");
        prefs->SetInt("Balls", 1);
    }
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(folder / ":memory:"));
    EXPECT_EQ(Prefs::OpenFile(folder / ":memory:")->GetInt("Balls"), 1);
}

TEST(Prefs, ScopedCurrentStoreIsPutBackAfterwards) {
    engine::ScopedCurrentPrefs outer;
    Prefs::Current().SetInt("Balls", 1);
    {
        engine::ScopedCurrentPrefs inner;
        EXPECT_FALSE(Prefs::Current().HasKey("Balls"));
        inner->SetInt("Balls", 2);
    }
    EXPECT_EQ(Prefs::Current().GetInt("Balls"), 1);
    EXPECT_EQ(outer->GetInt("Balls"), 1);
}

TEST(Prefs, GameOpensTheChosenFileAsTheCurrentStore) {
    TempFolder folder;
    std::string file = (folder / "chosen.sqlite").string();
    engine::ScopedCurrentPrefs restore;
    Prefs& prefs = Prefs::OpenForGame(file);
    EXPECT_EQ(&prefs, &Prefs::Current());
    EXPECT_EQ(prefs.File(), folder / "chosen.sqlite");
    prefs.SetInt("Rate", 1);
    // The reference prefs must not be used from here on; the file has to be closed before it can
    // be opened again.
    Prefs::SetCurrent(nullptr);   // closes the file
    EXPECT_EQ(Prefs::OpenFile(file)->GetInt("Rate"), 1);
}

}  // namespace
