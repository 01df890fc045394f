#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/RenderScale.h"
#include "scenes/RenderScaleChoice.h"

// What the store says, as the game reads it at the start of a world: a value no picture can use
// (above the screen's own size, too small, negative, not a number) means automatic.
TEST(RenderScaleChoice, AStoredScaleIsUsedOnlyWhenAPictureCanHaveIt) {
    struct Case { float stored; float read; };
    for (auto [stored, read] : {Case{0.75f, 0.75f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {3.0f, 0.0f},
                                {0.1f, 0.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        SCOPED_TRACE(stored);
        engine::ScopedCurrentPrefs prefs;
        engine::Prefs::Current().SetFloat(RenderScaleChoice::kKey, stored);
        EXPECT_EQ(RenderScaleChoice::FromPrefs(), read);
    }
    engine::ScopedCurrentPrefs fresh;
    EXPECT_EQ(RenderScaleChoice::FromPrefs(), 0.0f);   // never chosen: automatic
}

TEST(RenderScaleChoice, AChoiceReachesTheRendererAndTheStore) {
    engine::ScopedCurrentPrefs prefs;
    RenderScaleChoice::Apply(0.5f);
    EXPECT_EQ(engine::RenderScale::chosen, 0.5f);
    EXPECT_EQ(engine::Prefs::Current().GetFloat(RenderScaleChoice::kKey), 0.5f);
    EXPECT_EQ(RenderScaleChoice::OptionOf(0.5f), 3);
    EXPECT_EQ(RenderScaleChoice::Label(0), "World detail: auto");
    EXPECT_EQ(RenderScaleChoice::Label(2), "World detail: 75%");
    RenderScaleChoice::Apply(0.0f);
    EXPECT_EQ(engine::RenderScale::chosen, 0.0f);
}

// Automatic: at most two of the world's pixels per point of the screen; a choice wins.
TEST(RenderScale, AutomaticKeepsAtMostTwoPixelsPerPointAndAChoiceWins) {
    struct Case { float chosen, pixelsPerPoint, scale; };
    for (auto [chosen, pixelsPerPoint, scale] : {Case{0, 1, 1}, {0, 2, 1}, {0, 3, 2.0f / 3.0f}, {0, 4, 0.5f},
                                                 {0, 20, 0.25f}, {0.75f, 3, 0.75f}, {1, 3, 1}, {0.1f, 3, 2.0f / 3.0f}}) {
        SCOPED_TRACE(pixelsPerPoint);
        engine::RenderScale::chosen = chosen;
        EXPECT_FLOAT_EQ(engine::RenderScale::Effective(pixelsPerPoint), scale);
    }
    engine::RenderScale::chosen = 0.0f;
}
