/*
 * Pins the exact results of the integer vector types: hashes, text, equality, direction order,
 * wrapping arithmetic and the conversion to floats. Expected hashes and strings are written out by
 * hand, so a changed formula or format shows up here.
 */
#include "voxel/Vector3i.h"

#include <gtest/gtest.h>

#include <climits>

#include "voxel/Vector2i.h"

TEST(Vector3i, TwoArgumentConstructorLeavesZZero) {
    EXPECT_EQ(Vector3i(5, 7), Vector3i(5, 7, 0));
    EXPECT_NE(Vector3i(5, 7), Vector3i(5, 0, 7));
}

TEST(Vector3i, HashShiftsYLeftAndZRightKeepingTheSign) {
    struct Case { Vector3i v; int32_t hash; };
    // The hash is x ^ (y << 2) ^ (z >> 2), and the right shift must carry the sign: -1 stays -1
    // and -8 gives -2.
    for (auto [v, hash] : {Case{{0, 0, -1}, -1}, {{0, 0, 4}, 1}, {{1, 1, 0}, 5}, {{0, 0, -8}, -2},
                           {{3, -1, 12}, 3 ^ -4 ^ 3}}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(v.GetHashCode(), hash);
    }
}

TEST(Vector3i, TextIsPlainDecimalSeparatedBySingleSpaces) {
    EXPECT_EQ(Vector3i(3, -1, 12).ToString(), "Vector3i(3 -1 12)");
    EXPECT_EQ(Vector3i::zero.ToString(), "Vector3i(0 0 0)");
    EXPECT_EQ(Vector3i(-4, 0, 9).ToString(), "Vector3i(-4 0 9)");
    EXPECT_EQ(Vector2i(-4, 9).ToString(), "Vector2i(-4 9)");
}

TEST(Vector3i, EqualsOnlyAnotherVector3i) {
    EXPECT_TRUE(Vector3i(1, 2, 0).Equals(Vector3i(1, 2, 0)));
    EXPECT_FALSE(Vector3i(1, 2, 0).Equals(Vector3i(1, 2, 1)));
    // The type counts as well: a zero z does not make it equal to a Vector2i with the same x and
    // y.
    EXPECT_FALSE(Vector3i(1, 2, 0).Equals(Vector2i(1, 2)));
    EXPECT_FALSE(Vector3i(1, 2, 0).Equals(nullptr));
    EXPECT_FALSE(Vector2i(1, 2).Equals(Vector3i(1, 2, 0)));
    EXPECT_TRUE(Vector2i(1, 2).Equals(Vector2i(1, 2)));
}

TEST(Vector3i, DirectionsRunLeftRightBackForwardDownUp) {
    // Opposites sit in pairs: 0 and 1, 2 and 3, 4 and 5 cancel out.
    const std::array<Vector3i, 6> expected{{{-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}}};
    EXPECT_EQ(Vector3i::directions, expected);
    EXPECT_EQ(Vector3i::directions[0], Vector3i::left);
    EXPECT_EQ(Vector3i::directions[5], Vector3i::up);
}

TEST(Vector3i, DistanceSquaredIsSymmetricAndWrapsIn32Bits) {
    const Vector3i a{1, -2, 3}, b{-4, 5, 6};
    // The differences are 5, -7 and -3.
    EXPECT_EQ(Vector3i::DistanceSquared(a, b), 25 + 49 + 9);
    EXPECT_EQ(b.DistanceSquared(a), a.DistanceSquared(b));
    EXPECT_EQ(a.DistanceSquared(a), 0);
    // 65536 squared is 2^32: wraps to 0, the same as the hardware the game was made for.
    EXPECT_EQ(Vector3i::DistanceSquared({0, 0, 0}, {65536, 0, 0}), 0);
}

TEST(Vector3i, ArithmeticIsComponentWiseAndWraps) {
    EXPECT_EQ(Vector3i(1, 2, 3) + Vector3i(10, 20, 30), Vector3i(11, 22, 33));
    EXPECT_EQ(Vector3i(1, 2, 3) - Vector3i(10, 20, 30), Vector3i(-9, -18, -27));
    // Signed overflow is undefined in C++, so plain int addition could not promise this wrap.
    EXPECT_EQ(Vector3i(INT_MAX, 0, 0) + Vector3i::right, Vector3i(INT_MIN, 0, 0));
    EXPECT_EQ(Vector3i::Min({1, 5, -3}, {2, -5, 3}), Vector3i(1, -5, -3));
    EXPECT_EQ(Vector3i::Max({1, 5, -3}, {2, -5, 3}), Vector3i(2, 5, 3));
    EXPECT_EQ(Vector2i::Min({1, 5}, {2, -5}), Vector2i(1, -5));
    EXPECT_EQ(Vector2i(1, 5) - Vector2i(2, -5), Vector2i(-1, 10));
}

TEST(Vector3i, ConvertsToAFloatVector) {
    // A float cannot hold 2000000001; both sides round to 2000000000.
    const engine::Vector3 v = Vector3i(-3, 4, 2000000001);
    EXPECT_EQ(v, engine::Vector3(-3.0f, 4.0f, 2000000001.0f));
}

TEST(Vector2i, HashShiftsYLeftByTwo) {
    EXPECT_EQ(Vector2i(1, 1).GetHashCode(), 5);
    EXPECT_EQ(Vector2i(0, -1).GetHashCode(), -4);
    EXPECT_EQ(Vector2i::up, Vector2i(0, 1));
    EXPECT_EQ(Vector2i::left, Vector2i(-1, 0));
}
