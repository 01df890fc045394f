// The README's first try without a display, `SDL_VIDEODRIVER=offscreen ./play --screenshot shot.png
// --frames N`, run through the game's own start with a small N: the picture must show the world
// (sky above, land below), never the loading screen or its bar, and a path that cannot take the
// picture is refused before anything starts.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/prefs/TempFolder.h"
#include "scenes/GameMain.h"
#include "scenes/ModelsScene.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

bool CanDraw() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (driver && std::string(driver) == "offscreen") || (!driver && std::getenv("DISPLAY"));
}

int StartGame(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "blockworld");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    return GameMain(static_cast<int>(arguments.size()), argv.data());
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

std::optional<Picture> Load(const std::string& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) return std::nullopt;
    Picture picture{w, h, std::vector<unsigned char>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return picture;
}

bool Near(const unsigned char* pixel, engine::Color colour, float within) {
    const float want[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(pixel[i] - want[i] * 255.0f) > within) return false;
    return true;
}

// The sky grows paler from overhead toward the horizon: any colour on that gradient is sky.
bool IsSky(const unsigned char* pixel) {
    const engine::Color overhead = ModelsScene::kSkyColor;
    const engine::Color horizon = engine::Color::Lerp(overhead, engine::Color::white(), ModelsScene::kHorizonLift);
    for (int step = 0; step <= 100; ++step)
        if (Near(pixel, engine::Color::Lerp(horizon, overhead, static_cast<float>(step) / 100.0f), 8.0f)) return true;
    return false;
}
// The loading screen's background, behind its title and bar.
bool IsLoadingScreen(const unsigned char* pixel) { return Near(pixel, {0.10f, 0.14f, 0.22f, 1.0f}, 10.0f); }

// The share of the pixels in rows [top, bottom) that `is` picks.
template <class Pick>
float Share(const Picture& picture, int top, int bottom, Pick is) {
    int picked = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.width; ++x) picked += is(picture.At(x, y));
    return static_cast<float>(picked) / static_cast<float>((bottom - top) * picture.width);
}

class ReadmeScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(shot);
        // The same world on every run (the seeds a first start would draw at random), one where
        // the player comes down on open ground with the sky ahead: in many worlds a hill or a tree
        // fills the first view. Should the terrain's generation change, pick seeds like that again.
        auto store = engine::Prefs::OpenFile(prefsFile);
        store->SetFloat("First", 0.3717f);
        store->SetFloat("First1", 40.25f);
        store->SetFloat("First2", -33.25f);
        engine::Random::Seed(11);
    }

    TempFolder folder;
    const std::string prefsFile = (folder / "prefs.sqlite").string();
    const std::string shot = (folder / "shot.png").string();
    engine::ScopedCurrentPrefs restore;   // the run's store is closed after each test
};

}  // namespace

TEST_F(ReadmeScreenshot, FiveFramesAfterTheWorldIsShownThePictureHasSkyAboveAndLandBelow) {
    if (!CanDraw()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen (./test sets it) or a display";
    engine::Debug::Capture log;
    ASSERT_EQ(StartGame({"--prefs", prefsFile, "--screenshot", shot, "--frames", "5", "--width",
                         std::to_string(kWidth), "--height", std::to_string(kHeight)}),
              0);
    EXPECT_TRUE(log.Contains("waiting for the world to be shown with the player standing, 5 more frames"));
    EXPECT_TRUE(log.Contains("screenshot written to " + shot));

    const auto picture = Load(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);
    EXPECT_GT(Share(*picture, 0, kHeight / 10, IsSky), 0.6f);                 // sky above
    EXPECT_LT(Share(*picture, kHeight * 3 / 4, kHeight, IsSky), 0.05f);      // land below
    EXPECT_LT(Share(*picture, 0, kHeight, IsLoadingScreen), 0.01f);          // no loading screen, no bar
    EXPECT_LT(Share(*picture, kHeight / 3, kHeight * 2 / 3, IsLoadingScreen), 0.01f);
}

TEST_F(ReadmeScreenshot, APathThatCannotTakeThePictureIsRefusedBeforeTheStoreIsOpened) {
    const std::string fresh = (folder / "fresh.sqlite").string();
    for (const std::string& path : {std::string("/proc/version"), (folder / "no such folder" / "shot.png").string()}) {
        SCOPED_TRACE(path);
        engine::Debug::Capture log;
        EXPECT_EQ(StartGame({"--prefs", fresh, "--screenshot", path, "--frames", "5"}), 2);
        EXPECT_TRUE(log.Contains("screenshot: cannot write '" + path + "'"));
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }
}

TEST_F(ReadmeScreenshot, HelpGoesToStdoutWithStatusZeroAndAMistakeToStderrWithStatusTwo) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartGame({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ENVIRONMENT"), std::string::npos);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartGame({"--bogus"}), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("blockworld: unknown option '--bogus'"), std::string::npos) << said;
    EXPECT_NE(said.find("try 'blockworld --help'"), std::string::npos) << said;
}
