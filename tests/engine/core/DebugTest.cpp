/*
 * Checks that log calls join their parts into one line and that a Capture collects those lines
 * while it exists, the innermost one taking them.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"

TEST(DebugLog, PartsAreJoinedAndCaptured) {
    engine::Debug::Capture log;
    // Numbers lose trailing zeros, and a bool is written with a capital letter.
    engine::Debug::Log("world size ", 4, ", at ", engine::Vector3(1, 2.5f, -3), ", ready ", true);
    engine::Debug::LogWarning("no scene named ", std::string("x"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "world size 4, at (1, 2.5, -3), ready True");
    EXPECT_EQ(log.lines()[0].level, engine::Debug::Level::Log);
    EXPECT_EQ(log.warnings(), std::vector<std::string>{"no scene named x"});
}

TEST(DebugLog, CapturesNestAndRestore) {
    engine::Debug::Capture outer;
    {
        engine::Debug::Capture inner;
        engine::Debug::Log("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    engine::Debug::Log("outer");
    // The inner line went to the inner capture alone, so the outer one holds a single line.
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "outer");
}

// A fault ends the program; why must still be read on stderr while a test captures the log.
TEST(DebugLogDeathTest, AFatalLineReachesStderrEvenWhileCapturedAndAborts) {
    // The block runs in a child process whose stderr is matched, so the abort does not end the
    // test run.
    EXPECT_DEATH(
        {
            engine::Debug::Capture log;
            engine::Debug::Fatal("chunk ", 3, ": index out of range");
        },
        "fatal: chunk 3: index out of range");
}
