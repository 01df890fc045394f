/*
 * Checks the maths helpers, colours and rectangles against numbers worked out by hand. Vectors are
 * compared by component within a tolerance, and rotations by the size of their dot product, which
 * ignores the sign. Angles are in degrees. Many rotation tests take their expected values from
 * Maths::Euler, so they depend on the turning order and directions that ApplyZThenXThenY pins
 * down.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Maths.h"
#include "engine/math/Rect.h"

using engine::Maths;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f); }

}  // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case { float value; int rounded; };
    // A half goes to the even side, so 1.5 and 2.5 both give 2. At 10000001 neighbouring floats
    // are 1 apart: rounding by adding 0.5 first would already land on 10000002.
    for (auto [value, rounded] : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2},
                                  {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}, {7.0f, 7}, {-0.2f, 0},
                                  {1e7f + 1, 10000001}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Maths::RoundToInt(value), rounded);
        EXPECT_EQ(Maths::Round(value), float(rounded));
    }
    // Floor goes towards minus infinity, where a plain cast to int would give 0.
    EXPECT_EQ(Maths::FloorToInt(-0.5f), -1);
    // Values outside the int range stop at its limits and NaN gives 0; a bare cast would be
    // undefined behaviour for them.
    EXPECT_EQ(Maths::RoundToInt(3e9f), 2147483647);
    EXPECT_EQ(Maths::FloorToInt(-3e9f), -2147483647 - 1);
    EXPECT_EQ(Maths::RoundToInt(NAN), 0);
    EXPECT_EQ(Maths::CeilToInt(-0.5f), 0);
}

TEST(EulerAngles, RoundTripThroughARotation) {
    // Each x here lies less than 90 degrees from level, counting 271 as -89, so the same three
    // angles can be read back and not just an equal rotation.
    for (Vector3 degrees : {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 200, 0), Vector3(0, 0, 350),
                            Vector3(10, 20, 30), Vector3(80, 359, 1), Vector3(300, 45, 170),
                            Vector3(271, 90, 0), Vector3(45, 135, 225)}) {
        SCOPED_TRACE(testing::Message() << degrees.x << " " << degrees.y << " " << degrees.z);
        Vector3 back = Maths::EulerAngles(Maths::Euler(degrees));
        ExpectNear(back, degrees, 2e-3f);
        ExpectSameRotation(Maths::Euler(back), Maths::Euler(degrees));
    }
}

TEST(EulerAngles, ComeOutInZeroTo360) {
    // Negative angles come back with 360 added, so -30 reads as 330, and two full turns read as 0.
    ExpectNear(Maths::EulerAngles(Maths::Euler(-30, -90, -1)), {330, 270, 359}, 2e-3f);
    ExpectNear(Maths::EulerAngles(Maths::Euler(0, 720, 0)), {0, 0, 0}, 2e-3f);
}

TEST(EulerAngles, StraightUpOrDownKeepsTheRotation) {
    // With x at 90 or -90, y and z turn about the same line and only their combination is left:
    // (90, 30, 40) is the same rotation as (90, 350, 0). So the rotations are compared, not the
    // angles.
    for (Vector3 degrees : {Vector3(90, 30, 40), Vector3(-90, 10, 0), Vector3(90, 0, 0)}) {
        ExpectSameRotation(Maths::Euler(Maths::EulerAngles(Maths::Euler(degrees))), Maths::Euler(degrees));
    }
}

TEST(EulerAngles, ApplyZThenXThenY) {
    Quaternion q = Maths::Euler(90, 90, 0);   // pitch down, then turn right
    ExpectNear(q * Vector3(0, 0, 1), {0, -1, 0});
    // This tells the order apart: the pitch takes up to +z and the turn about y then takes it to
    // +x. With y first, up would end at +z.
    ExpectNear(q * Vector3(0, 1, 0), {1, 0, 0});
    ExpectNear(Maths::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
    // The rightmost factor of a quaternion product acts first, so this reads z, x, y from right to
    // left.
    ExpectSameRotation(Maths::Euler(10, 20, 30),
                       Maths::AngleAxis(20, {0, 1, 0}) * Maths::AngleAxis(10, {1, 0, 0}) *
                           Maths::AngleAxis(30, {0, 0, 1}));
}

TEST(LookRotation, TurnsForwardToTheDirectionAndBack) {
    // The directions aren't unit length, since length must not matter. The last one is nearly
    // straight up, close to where the default up direction stops being of use.
    for (Vector3 forward : {Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, -5), Vector3(1, 2, 3),
                            Vector3(-1, -0.5f, 0.2f), Vector3(0, 1, 0.001f)}) {
        SCOPED_TRACE(testing::Message() << forward.x << " " << forward.y << " " << forward.z);
        Quaternion q = Maths::LookRotation(forward);
        ExpectNear(q * Vector3(0, 0, 1), glm::normalize(forward));
        EXPECT_NEAR((q * Vector3(1, 0, 0)).y, 0, 1e-4f);   // no roll: right stays level
        // A level right axis alone would also allow an upside-down result; this rules it out.
        EXPECT_GE((q * Vector3(0, 1, 0)).y, 0);
        ExpectSameRotation(Maths::LookRotation(q * Vector3(0, 0, 1), q * Vector3(0, 1, 0)), q);
    }
}

TEST(LookRotation, StraightUpAndZeroStillGiveARotation) {
    // Here forward is parallel to the default up, so the two don't fix a sideways direction. Just
    // the direction looked in is checked.
    ExpectNear(Maths::LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
    ExpectSameRotation(Maths::LookRotation({0, 0, 0}), Maths::Identity());
    ExpectNear(Maths::LookRotation({1, 0, 0}, {0, 0, 1}) * Vector3(0, 1, 0), {0, 0, 1});
}

TEST(Interpolation, LerpClampsT) {
    struct Case { float a, b, t, expected; };
    for (auto [a, b, t, expected] : {Case{0, 10, 0.5f, 5}, {0, 10, -1, 0}, {0, 10, 2, 10}, {10, 0, 0.25f, 7.5f}}) {
        EXPECT_FLOAT_EQ(Maths::Lerp(a, b, t), expected);
        ExpectNear(Maths::Lerp(Vector3(a), Vector3(b), t), Vector3(expected));
    }
    // Without the clamp, t = 2 goes on past the end: 0 + 10 * 2 = 20.
    EXPECT_FLOAT_EQ(Maths::LerpUnclamped(0, 10, 2), 20);
    EXPECT_FLOAT_EQ(Maths::InverseLerp(10, 20, 15), 0.5f);
    // The short way from 350 to 10 is +20, so halfway is 360. The result isn't wrapped back to 0.
    EXPECT_FLOAT_EQ(Maths::LerpAngle(350, 10, 0.5f), 360);
}

TEST(Interpolation, SlerpTakesTheShortArcAndClamps) {
    Quaternion a = Maths::Euler(0, 0, 0), b = Maths::Euler(0, 90, 0);
    ExpectSameRotation(Maths::Slerp(a, b, 0.5f), Maths::Euler(0, 45, 0));
    ExpectSameRotation(Maths::Slerp(a, b, 3), b);
    // -b is the same rotation as b but has a negative dot product with a. Unless its sign is
    // flipped, the blend would go the long way round.
    ExpectSameRotation(Maths::Slerp(a, -b, 0.5f), Maths::Euler(0, 45, 0));
    ExpectSameRotation(Maths::Lerp(a, b, 1), b);
    // The last argument is a limit in degrees, not a share: 30 of the 90 degrees are covered.
    ExpectSameRotation(Maths::RotateTowards(a, b, 30), Maths::Euler(0, 30, 0));
    EXPECT_NEAR(Maths::Angle(a, b), 90, 1e-3f);
}

TEST(VectorSteps, MoveTowardsAndClampMagnitude) {
    ExpectNear(Maths::MoveTowards(Vector3(0), Vector3(10, 0, 0), 3), {3, 0, 0});
    ExpectNear(Maths::MoveTowards(Vector3(0), Vector3(1, 0, 0), 3), {1, 0, 0});   // never overshoots
    EXPECT_FLOAT_EQ(Maths::MoveTowards(5.0f, 0.0f, 2), 3);
    // The length is 5, so the vector is scaled by 1/5. Vectors already within the limit are left
    // as they are.
    ExpectNear(Maths::ClampMagnitude(Vector3(3, 4, 0), 1), {0.6f, 0.8f, 0});
    ExpectNear(Maths::ClampMagnitude(Vector3(0.3f, 0, 0), 1), {0.3f, 0, 0});
    EXPECT_FLOAT_EQ(glm::length(Maths::ClampMagnitude(Vector2(30, 40), 10)), 10);
}

TEST(Angles, RepeatAndDeltaAngle) {
    struct Case { float current, target, delta; };
    // The result is the short way round, with its sign: 10 to 350 is 340, or -20. A half turn
    // comes out as +180, and 540 counts as 180.
    for (auto [current, target, delta] : {Case{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                                          {0, 540, 180}, {720, 0, 0}}) {
        EXPECT_FLOAT_EQ(Maths::DeltaAngle(current, target), delta);
    }
    // Negative input wraps up into the range, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Maths::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Maths::Repeat(725, 360), 5);
    EXPECT_FLOAT_EQ(Maths::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Maths::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Maths::Clamp(-2, 0, 3), 0);
    // The two values are neighbouring floats, so an exact comparison would call them different.
    EXPECT_TRUE(Maths::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Maths::Approximately(1.0f, 1.001f));
}

TEST(Rotations, RotateAVectorAndFromTo) {
    ExpectNear(Maths::AngleAxis(90, {0, 1, 0}) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Maths::FromToRotation({1, 0, 0}, {0, 0, 2}) * Vector3(1, 0, 0), {0, 0, 1});
    // Opposite directions leave the turning axis open, so only where the vector ends up is
    // checked.
    ExpectNear(Maths::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3(1, 0, 0), {-1, 0, 0});
    ExpectNear(Maths::Inverse(Maths::Euler(10, 20, 30)) * (Maths::Euler(10, 20, 30) * Vector3(1, 2, 3)), {1, 2, 3});
}

TEST(Colors, ConvertToBytesWithClampingAndRounding) {
    // 0.5 * 255 is 127.5 and rounds to 128; -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(engine::Color(1, 0.5f, -1, 2).ToColor32(), (engine::Color32{255, 128, 0, 255}));
    EXPECT_EQ(engine::Color(engine::Color32{255, 0, 51, 255}), engine::Color(1, 0, 0.2f, 1));
    EXPECT_EQ(engine::Color::Lerp(engine::Color::black(), engine::Color::white(), 2), engine::Color::white());
}

TEST(Rects, ContainOwnLowerEdgesOnly) {
    // The arguments are corner and size, so this spans 10 to 40 on x and 20 to 60 on y.
    engine::Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_EQ(engine::Rect::MinMaxRect(1, 2, 4, 8), engine::Rect(1, 2, 3, 6));
    EXPECT_TRUE(r.Overlaps({35, 55, 10, 10}));
    // This one starts at x = 40, where the first ends; sharing an edge is not an overlap.
    EXPECT_FALSE(r.Overlaps({40, 20, 10, 10}));
}
