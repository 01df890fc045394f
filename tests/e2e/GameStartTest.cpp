// The game started as from the command line, in the offscreen window: options, the preferences
// file and the first world size. (What the picture shows: ReadmeScreenshotTest.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "scenes/GameMain.h"

namespace {

// An SDL_VIDEODRIVER set to anything but "offscreen" gives false even where DISPLAY is set; the
// display counts only when that variable is absent.
bool CanDraw() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (driver && std::string(driver) == "offscreen") || (!driver && std::getenv("DISPLAY"));
}

std::string ReadBytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The arguments are taken by value because argv needs writable strings. The pointers go straight
// into them, so the vector must not grow once they are collected, and it outlives the GameMain
// call. The closing null is not counted in argc: two options give argc 3 with the program name.
int StartGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "blockworld");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return GameMain(static_cast<int>(arguments.size()), argv.data());
}

class GameStart : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The process id keeps test processes running at once out of each other's files. Tests in one
    // process share the name, so TearDown has to empty it between them. Declared before the two
    // paths below, which are built from it.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("blockworld-start-" + std::to_string(getpid()));
    const std::string prefsFile = (folder / "prefs.sqlite").string();
    const std::string shot = (folder / "shot.png").string();
    engine::ScopedCurrentPrefs restore;   // the run's store is closed after each test
};

}  // namespace

TEST_F(GameStart, AFirstStartChoosesTheWorldSizeAndWritesThePictureAtTheSizeAsked) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    engine::Debug::Capture log;
    ASSERT_EQ(StartGame({"--prefs", prefsFile, "--screenshot", shot, "--frames", "5", "--width", "256", "--height", "144"}), 0);
    // Nothing set StartSize in this new store, so the 3 comes from the run itself. The run's store
    // is still the current one after GameMain returns.
    EXPECT_EQ(engine::Prefs::Current().GetInt("StartSize"), 3);
    EXPECT_TRUE(log.Contains("world size 3"));
    EXPECT_TRUE(log.Contains("screenshot written to " + shot));

    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(shot.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 144);
}

TEST_F(GameStart, AChosenWorldSizeIsKept) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    // Differs from the 3 a first start picks, so a run that chose again would show.
    engine::Prefs::OpenFile(prefsFile)->SetInt("StartSize", 5);
    ASSERT_EQ(StartGame({"--prefs", prefsFile, "--screenshot", shot, "--frames", "1", "--width", "128", "--height", "72"}), 0);
    EXPECT_EQ(engine::Prefs::Current().GetInt("StartSize"), 5);
}

// A picture named as the store (or one of its journals, or by another name of it) would replace
// the saved world: the run is refused before anything is opened or drawn.
TEST_F(GameStart, APictureInPlaceOfTheStoreIsRefusedAndTheWorldIsLeftAsItIs) {
    engine::Prefs::OpenFile(prefsFile)->SetInt("Balls", 7);
    const std::string saved = ReadBytesOf(prefsFile);
    // The folder must exist for "sub/.." to resolve to the store's own folder.
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_symlink(prefsFile, folder / "link.sqlite");
    // The same path, a detour through a subfolder, a symbolic link, and a journal's name beside
    // the store.
    for (const std::string& picture : {prefsFile, (folder / "sub" / ".." / "prefs.sqlite").string(),
                                       (folder / "link.sqlite").string(), prefsFile + "-wal"}) {
        SCOPED_TRACE(picture);
        // Captured anew for each picture, since reading the text below ends the capture.
        testing::internal::CaptureStderr();
        EXPECT_EQ(StartGame({"--prefs", prefsFile, "--screenshot", picture, "--frames", "1"}), 2);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("is the preferences store"), std::string::npos) << said;
        EXPECT_EQ(ReadBytesOf(prefsFile), saved);
        EXPECT_FALSE(std::filesystem::exists(prefsFile + "-wal"));
    }
}

TEST_F(GameStart, AWrongOptionIsExplainedAndNothingStarts) {
    testing::internal::CaptureStderr();
    // Exit code 2 is also what a refused picture gives, so the message is checked too.
    EXPECT_EQ(StartGame({"--frames", "many"}), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("--frames"), std::string::npos);
    EXPECT_NE(said.find("usage:"), std::string::npos);
}
