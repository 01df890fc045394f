// A screenshot run's picture path and its frames: a path that cannot take the picture is refused
// before the first frame, the frames count from when the game is ready, and a picture is only
// reported as written once it reads back as one.
#include "engine/platform/Application.h"
#include "engine/platform/Screenshot.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneLoader.h"
#include "engine/prefs/TempFolder.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <set>

using namespace engine;

namespace {

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

bool CanDraw() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (driver && std::string(driver) == "offscreen") || (!driver && std::getenv("DISPLAY"));
}

struct FrameCounter : Component {
    static inline int frames = 0;
    void OnFrame() override { ++frames; }
};

void CountingScene(Scene& scene) {
    SceneObject& eye = scene.CreateObject("eye");
    eye.tag = "MainCamera";
    eye.Add<Camera>();
    eye.Add<FrameCounter>();
}

// A small screenshot run of the counting scene; its status.
int RunScreenshot(const std::string& picture, int frames, std::function<bool()> ready = {}, int maxWait = 0) {
    AppOptions options;
    options.width = 64;
    options.height = 64;
    options.screenshotPath = picture;
    options.frames = frames;
    Application app(options);
    if (ready) app.SetPictureReady(std::move(ready), "the test's signal", maxWait);
    FrameCounter::frames = 0;
    return app.Run([] {
        SceneLoader::Register("counting", CountingScene);
        SceneLoader::Load("counting");
    });
}

bool IsPng(const std::filesystem::path& file) {
    int w = 0, h = 0, channels = 0;
    return stbi_info(file.c_str(), &w, &h, &channels) == 1;
}

}  // namespace

TEST(ScreenshotPath, WhatCannotTakeThePictureIsRefusedBeforehandAndNothingIsLeftBehind) {
    TempFolder folder;
    WriteBytes(folder / "old.png", "an older picture");
    WriteBytes(folder / "file.txt", "text");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "shots");
    std::filesystem::create_symlink(folder / "new-target.png", folder / "link.png");
    WriteBytes(folder / "read-only.png", "keep");
    std::filesystem::permissions(folder / "read-only.png", std::filesystem::perms::owner_read);
    const std::set<std::string> before = Names(folder.path);

    struct Case {
        std::string path;
        std::string problem;   // empty: the path can take the picture
    };
    const Case cases[] = {
        {(folder / "new.png").string(), ""},
        {(folder / "old.png").string(), ""},   // replaced only once a picture is written
        {(folder / "link.png").string(), ""},
        {(folder / "shots" / "a.png").string(), ""},
        {"", "no file name"},
        {folder.path.string(), "it is a folder"},
        {(folder / "shots/").string(), "it is a folder"},
        {(folder / "missing" / "a.png").string(), "does not exist"},
        {(folder / "file.txt" / "a.png").string(), "is not a folder"},
        {(folder / "pipe").string(), "it is not a regular file"},
        {"/dev/null", "it is not a regular file"},
        {"/proc/version", geteuid() == 0 ? "no new file can be made in the folder '/proc'" : "cannot be replaced"},
        {"/proc/no-such-picture.png", "no new file can be made in the folder '/proc'"},
        // The superuser may replace any file; anyone else may not replace a read-only one.
        {(folder / "read-only.png").string(), geteuid() == 0 ? "" : "cannot be replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<std::string> problem = ScreenshotPathProblem(c.path);
        if (c.problem.empty()) {
            EXPECT_FALSE(problem) << *problem;
        } else {
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    EXPECT_EQ(Names(folder.path), before);
    EXPECT_EQ(ReadBytes(folder / "old.png"), "an older picture");
    EXPECT_EQ(ReadBytes(folder / "read-only.png"), "keep");
}

// SIGTERM in the middle of a picture run (as `timeout` or a closed terminal sends it) ends it at
// once, and the status says no picture came: a script must not take the old file for the new one.
struct Terminator : Component {
    void OnFrame() override {
        if (++frames == 3) std::raise(SIGTERM);   // SDL turns it into a quit
    }
    int frames = 0;
};

TEST(ScreenshotRun, AStopBySignalBeforeThePictureEndsWithANonZeroStatusAndNoPicture) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    TempFolder folder;
    const auto picture = folder / "shot.png";
    AppOptions options;
    options.width = options.height = 64;
    options.screenshotPath = picture.string();
    options.frames = 100000;
    Application app(options);
    Debug::Capture log;
    const int status = app.Run([] {
        SceneLoader::Register("stopping", [](Scene& scene) {
            SceneObject& eye = scene.CreateObject("eye");
            eye.tag = "MainCamera";
            eye.Add<Camera>();
            eye.Add<Terminator>();
        });
        SceneLoader::Load("stopping");
    });
    EXPECT_EQ(status, 6);
    EXPECT_TRUE(log.Contains("stopped before the picture was taken"));
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST(ScreenshotRun, APathThatCannotTakeThePictureStopsTheRunBeforeItsFirstFrame) {
    TempFolder folder;
    for (const std::string& path : {std::string("/proc/version"), (folder / "missing" / "a.png").string(),
                                    folder.path.string()}) {
        SCOPED_TRACE(path);
        Debug::Capture log;
        EXPECT_EQ(RunScreenshot(path, 3), 2);
        EXPECT_EQ(FrameCounter::frames, 0);
        EXPECT_TRUE(log.Contains("screenshot: cannot write '" + path + "'"));
        EXPECT_FALSE(log.Contains("screenshot written"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

TEST(ScreenshotRun, FramesCountFromWhenTheGameIsReady) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    TempFolder folder;
    const auto picture = folder / "shot.png";
    int asked = 0;
    Debug::Capture log;
    EXPECT_EQ(RunScreenshot(picture.string(), 3, [&asked] { return ++asked >= 10; }, 100), 0);
    EXPECT_EQ(asked, 10);                  // asked after each frame until it said yes, then no more
    EXPECT_EQ(FrameCounter::frames, 13);   // 10 before, 3 counted
    EXPECT_TRUE(log.Contains("after 10 frames of waiting for the test's signal, 3 more frames to count"));
    EXPECT_TRUE(log.Contains("screenshot written to " + picture.string()));
    EXPECT_TRUE(IsPng(picture));
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"shot.png"});   // no part file left over
}

TEST(ScreenshotRun, AGameThatNeverGetsReadyEndsWithAClearWordAndNoPicture) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    TempFolder folder;
    Debug::Capture log;
    EXPECT_EQ(RunScreenshot((folder / "shot.png").string(), 3, [] { return false; }, 25), 5);
    EXPECT_EQ(FrameCounter::frames, 25);
    EXPECT_TRUE(log.Contains("waited 25 frames for the test's signal"));
    EXPECT_FALSE(log.Contains("screenshot written"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path));
}

// The folder is there at the start and gone when the picture is taken: the run says it could not
// write the picture, never that it did, and ends with status 4.
TEST(ScreenshotRun, APictureThatCannotBeWrittenAtTheEndIsReportedNotClaimed) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    TempFolder folder;
    const auto shots = folder / "shots";
    std::filesystem::create_directory(shots);
    Debug::Capture log;
    EXPECT_EQ(RunScreenshot((shots / "shot.png").string(), 2, [&shots] { return std::filesystem::remove(shots); }, 10), 4);
    EXPECT_TRUE(log.Contains("screenshot: could not write " + (shots / "shot.png").string()));
    EXPECT_FALSE(log.Contains("screenshot written"));
    EXPECT_FALSE(std::filesystem::exists(shots));
}
