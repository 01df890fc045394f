/*
 * Checks AppOptions::Parse on lists of arguments: a readable list gives options, while an
 * unreadable one gives an empty result and a message in error.
 */
#include "engine/platform/AppOptions.h"

#include <gtest/gtest.h>

using engine::AppOptions;

TEST(AppOptions, ReadsTheScreenshotRunAndPassesThePrefsFileThrough) {
    std::string error;
    auto options = AppOptions::Parse({"--screenshot", "out.png", "--frames", "30", "--width", "640",
                                      "--height", "360", "--prefs", "p.db"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->screenshotPath, "out.png");
    EXPECT_EQ(options->frames, 30);
    EXPECT_EQ(options->width, 640);
    EXPECT_EQ(options->height, 360);
    EXPECT_EQ(options->prefsPath, "p.db");
    // Without --frames, a screenshot run gets 120 frames.
    EXPECT_EQ(AppOptions::Parse({"--screenshot", "a.png"}, error)->frames, 120);
}

TEST(AppOptions, RefusesWhatItCannotRead) {
    // The first list spells out its type, since nested braces alone give the loop nothing to
    // deduce.
    for (std::vector<std::string> args : {std::vector<std::string>{"--frames"},
                                          {"--frames", "ten"}, {"--width", "-5"},
                                          {"--colour", "red"}, {"--frames", "0"}}) {
        SCOPED_TRACE(args[0]);
        // Fresh for each list, so an earlier message cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error));
        EXPECT_FALSE(error.empty());
    }
}
