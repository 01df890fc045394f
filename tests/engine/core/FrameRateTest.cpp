/*
 * Checks how long the loop waits after a frame: the frame's full length less the time already
 * spent, and never below zero.
 */
#include "engine/core/FrameRate.h"

#include <gtest/gtest.h>

// What the windowed loop waits after a frame when nothing else paces it.
TEST(FrameRate, TheRestOfTheAskedForFrameIsWaitedAndNothingWhenNoneIsAsked) {
    struct Case { int target; double elapsed; double wait; };
    // At 60 a frame lasts about 0.0167 s: 0.004 s spent leaves 0.0127 s, while 0.02 s leaves
    // nothing. Targets of 0 and below ask for no wait.
    for (auto [target, elapsed, wait] : {Case{60, 0.004, 1.0 / 60 - 0.004}, Case{60, 0.02, 0.0},
                                         Case{60, 1.0 / 60, 0.0}, Case{100, 0.0, 0.01},
                                         Case{0, 0.001, 0.0}, Case{-5, 0.001, 0.0}}) {
        SCOPED_TRACE(testing::Message() << target << " " << elapsed);
        engine::FrameRate::target = target;
        EXPECT_NEAR(engine::FrameRate::RemainingSeconds(elapsed), wait, 1e-12);
    }
    // The target is shared by the whole program, so it is put back for later tests.
    engine::FrameRate::target = 0;
}
