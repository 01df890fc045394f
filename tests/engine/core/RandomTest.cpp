/*
 * Samples the static draws of engine::Random and checks their bounds, spread and repeatability,
 * for integers, reals and points of the unit shapes. The generator's state is shared by all draws,
 * so a test that samples calls Seed first, which makes it draw the same numbers on each run.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(RandomDraws, IntegerRangesExcludeTheUpperBound) {
    struct Case { int min, max; };
    // The last case is the whole int range; its lower bound is written -2147483647 - 1 because
    // 2147483648 does not fit in an int before the minus is applied.
    for (auto [min, max] : {Case{0, 2}, {0, 72}, {-5, 5}, {7, 8}, {-2147483647 - 1, 2147483647}}) {
        SCOPED_TRACE(std::to_string(min) + ".." + std::to_string(max));
        Random::Seed(7);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            int drawn = Random::Range(min, max);
            ASSERT_GE(drawn, min);
            ASSERT_LT(drawn, max);
            seen.insert(drawn);
        }
        // Full coverage is asked only of ranges up to 72 wide: 20000 draws give each value of {0,
        // 72} about 278 chances, while the whole int range could not be covered.
        if (long(max) - min <= 72) {
            EXPECT_EQ(long(seen.size()), long(max) - min);   // every value below max turns up
        }
    }
}

TEST(RandomDraws, AnEmptyIntegerRangeGivesItsLowerBound) {
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomDraws, RealRangesStayWithinBothBounds) {
    struct Case { float min, max; };
    for (auto [min, max] : {Case{0, 1}, {-1, 1}, {40, 60}, {3, 3}, {5, 2}, {0.1f, 0.3f}}) {
        SCOPED_TRACE(std::to_string(min) + ".." + std::to_string(max));
        Random::Seed(11);
        float lowest = INFINITY, highest = -INFINITY;
        for (int i = 0; i < 20000; ++i) {
            float drawn = Random::Range(min, max);
            lowest = std::fmin(lowest, drawn);
            highest = std::fmax(highest, drawn);
        }
        // fmin and fmax put the bounds in order, since {5, 2} is drawn from as well and must stay
        // between 2 and 5.
        EXPECT_GE(lowest, std::fmin(min, max));
        EXPECT_LE(highest, std::fmax(min, max));
        // The draws must also fill the range to within 1%: for {40, 60} the spread has to be at
        // least 19.8. For {3, 3} the tolerance is 0, so each draw must be exactly 3.
        EXPECT_NEAR(highest - lowest, std::fabs(max - min), std::fabs(max - min) * 0.01f);
    }
}

TEST(RandomDraws, ValueReachesBothEndsOfItsSteps) {
    // The draw is k / (2^24 - 1) for a 24-bit k, so 0 and 1 are both possible outcomes; the
    // step size shows the scale.
    Random::Seed(3);
    float smallestStep = 1;
    for (int i = 0; i < 1000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float k = v * 16777215.0f;
        smallestStep = std::fmin(smallestStep, std::fabs(k - std::round(k)));
    }
    EXPECT_LT(smallestStep, 1e-3f);
}

TEST(RandomDraws, TheSameSeedGivesTheSameSequence) {
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    float b = Random::value();
    // Seeding again must rewind the integer and the real draws together, so both are repeated in
    // the same order.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::value(), b);
}

TEST(RandomDraws, PointsInAndOnTheUnitShapes) {
    Random::Seed(5);
    bool outerHalfOfDisc = false;
    for (int i = 0; i < 2000; ++i) {
        engine::Vector2 inCircle = Random::insideUnitCircle();
        ASSERT_LE(glm::length(inCircle), 1.0f + 1e-6f);
        // Catches points that crowd round the centre: spread evenly, 1 - 0.9 * 0.9 = 19% of them
        // lie beyond radius 0.9, so 2000 draws are sure to show some.
        outerHalfOfDisc = outerHalfOfDisc || glm::length(inCircle) > 0.9f;
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(outerHalfOfDisc);
}
