/*
 * Checks collision answers between pairs of spheres, boxes and capsules, and the axis-aligned
 * bounds around one shape. Touch takes two shapes and returns a Contact whose normal and depth say
 * how the first must move to get clear of the second. A table pins that answer with hand-worked
 * numbers. Two further tests then check properties that hold without exact figures: swapping the
 * arguments reverses the normal, and following the contact ends the overlap.
 */
#include <gtest/gtest.h>

#include "engine/math/Maths.h"
#include "engine/physics/Shape.h"

using engine::Shape;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The second argument is half the size, so the faces of this cell lie at -0.5 and 0.5 on each
// axis, and the depths in the table are measured from there.
const Shape kUnitCell = Shape::Box(Vector3(0, 0, 0), Vector3(0.5f));
const engine::Quaternion kTurned45 = engine::Maths::Euler(0, 45, 0);

}  // namespace

TEST(ShapeTouch, AnswersEveryPairOfKindsWithTheWayOut) {
    struct Case {
        const char* what;
        Shape a, b;
        bool touching;
        Vector3 normal;
        float depth;
    };
    // Depth is the reach of both shapes less their distance. The ball at (0.6, 0.6) is nearest to
    // the edge at (0.5, 0.5), 0.14142 away, so 0.25 - 0.14142 remains. With its centre inside at z
    // = 0.4 it must travel 0.1 to the face plus its radius, 0.35. Reaching exactly, as two balls
    // of 0.5 at distance 1 do, does not count as touching. A capsule's two points are the ends of
    // its inner segment, so its caps extend a radius further.
    const Case cases[] = {
        {"balls apart", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({1.1f, 0, 0}, 0.5f), false, {}, 0},
        {"balls just touching", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({1, 0, 0}, 0.5f), false, {}, 0},
        {"balls overlapping", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({0.8f, 0, 0}, 0.5f), true, {-1, 0, 0}, 0.2f},
        {"ball above a cell", Shape::Sphere({0, 0.7f, 0}, 0.25f), kUnitCell, true, {0, 1, 0}, 0.05f},
        {"ball beside a cell", Shape::Sphere({-0.6f, 0, 0}, 0.25f), kUnitCell, true, {-1, 0, 0}, 0.15f},
        {"ball clear of a cell's corner", Shape::Sphere({0.7f, 0.7f, 0}, 0.25f), kUnitCell, false, {}, 0},
        {"ball on a cell's edge", Shape::Sphere({0.6f, 0.6f, 0}, 0.25f), kUnitCell, true,
         {0.70711f, 0.70711f, 0}, 0.25f - 0.14142f},
        {"ball centre inside a cell leaves by the nearest face", Shape::Sphere({0, 0, 0.4f}, 0.25f), kUnitCell,
         true, {0, 0, 1}, 0.35f},
        {"ball against a turned box", Shape::Sphere({0.8f, 0, 0}, 0.2f), Shape::Box({0, 0, 0}, Vector3(0.5f), kTurned45),
         true, {1, 0, 0}, 0.2f - (0.8f - 0.70711f)},
        {"ball beside a capsule", Shape::Sphere({0.6f, 0.9f, 0}, 0.25f), Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
         true, {1, 0, 0}, 0.15f},
        {"ball over a capsule's cap", Shape::Sphere({0, 1.6f, 0}, 0.25f), Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
         true, {0, 1, 0}, 0.15f},
        {"capsules crossing", Shape::Capsule({-1, 0, 0.3f}, {1, 0, 0.3f}, 0.2f),
         Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.2f), true, {0, 0, 1}, 0.1f},
        {"parallel capsules apart", Shape::Capsule({1, 0, 0}, {1, 1, 0}, 0.6f), Shape::Capsule({0, 0, 0}, {0, 1, 0}, 0.6f),
         true, {1, 0, 0}, 0.2f},
        {"capsule lying on a cell", Shape::Capsule({-0.3f, 0.7f, 0}, {0.3f, 0.7f, 0}, 0.25f), kUnitCell, true,
         {0, 1, 0}, 0.05f},
        {"capsule standing into a cell", Shape::Capsule({0, 0.6f, 0}, {0, 2, 0}, 0.25f), kUnitCell, true,
         {0, 1, 0}, 0.15f},
        {"capsule passing a cell's side", Shape::Capsule({0.8f, -2, 0}, {0.8f, 2, 0}, 0.25f), kUnitCell, false, {}, 0},
        {"cells side by side overlap a little", Shape::Box({0.9f, 0, 0}, Vector3(0.5f)), kUnitCell, true, {1, 0, 0}, 0.1f},
        {"a turned box clear of a cell though their outlines overlap",
         Shape::Box({1.15f, 1.15f, 0}, Vector3(0.5f), engine::Maths::Euler(0, 0, 45)), kUnitCell, false, {}, 0},
        {"a turned box's corner in a cell's face", Shape::Box({1.2f, 0, 0}, Vector3(0.5f), engine::Maths::Euler(0, 0, 45)),
         kUnitCell, true, {1, 0, 0}, 0.70711f - 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Contact contact = engine::Touch(c.a, c.b);
        ASSERT_EQ(contact.touching, c.touching);
        // Normal and depth are checked only for a contact; the rows without one hold mere
        // placeholders there.
        if (!c.touching) continue;
        ExpectNear(contact.normal, c.normal);
        EXPECT_NEAR(contact.depth, c.depth, 2e-3f);
    }
}

TEST(ShapeTouch, SwappingTheShapesTurnsTheWayOutAround) {
    // All three shapes overlap one another near the origin, so each of the six ordered pairs has a
    // contact to compare.
    const Shape shapes[] = {Shape::Sphere({0.3f, 0.5f, 0.1f}, 0.4f), Shape::Box({0, 0.2f, 0}, {0.5f, 0.3f, 0.4f}, kTurned45),
                            Shape::Capsule({0.2f, -0.5f, 0}, {0.2f, 0.8f, 0.3f}, 0.3f)};
    for (const Shape& a : shapes)
        for (const Shape& b : shapes) {
            // A shape against itself has coinciding centres, which leave no single direction to
            // compare.
            if (&a == &b) continue;
            SCOPED_TRACE(static_cast<int>(a.kind) * 3 + static_cast<int>(b.kind));
            engine::Contact ab = engine::Touch(a, b), ba = engine::Touch(b, a);
            ASSERT_TRUE(ab.touching);
            ASSERT_TRUE(ba.touching);
            // The tolerances are wider than in the table, so the two orders of a pair may differ
            // slightly in direction and depth.
            ExpectNear(ab.normal, -ba.normal, 0.05f);
            EXPECT_NEAR(ab.depth, ba.depth, 0.02f);
        }
}

TEST(ShapeTouch, MovingByTheWayOutSeparatesWithinAFewPushes) {
    const Shape obstacles[] = {kUnitCell, Shape::Box({0, 0, 0}, {0.5f, 0.2f, 0.8f}, kTurned45),
                               Shape::Sphere({0, 0, 0}, 0.5f), Shape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f)};
    const Shape movers[] = {Shape::Sphere({0.3f, 0.4f, 0.2f}, 0.3f), Shape::Capsule({0.2f, 0.3f, 0}, {0.6f, 0.9f, 0}, 0.2f),
                            Shape::Box({0.4f, 0.3f, 0}, Vector3(0.3f))};
    // The mover is a copy, so the pushes against one obstacle do not shift its starting place for
    // the next.
    for (const Shape& obstacle : obstacles)
        for (Shape mover : movers) {
            SCOPED_TRACE(static_cast<int>(obstacle.kind) * 3 + static_cast<int>(mover.kind));
            // Without an overlap at the start, the final check would pass with no push made.
            ASSERT_TRUE(engine::Touch(mover, obstacle).touching);
            // A stick lying across a box may need a second push, as a body gets in one step.
            for (int round = 0; round < 4; ++round) {
                engine::Contact contact = engine::Touch(mover, obstacle);
                if (!contact.touching) break;
                // The extra 1e-3 carries the mover just past the surface, so rounding does not
                // leave it overlapping by a hair: a depth of 0.2 moves it by 0.201.
                mover.Move(contact.normal * (contact.depth + 1e-3f));
            }
            EXPECT_FALSE(engine::Touch(mover, obstacle).touching);
        }
}

TEST(ShapeBroadBox, HoldsATurnedBox) {
    // Half sizes of 0.5 turned by 45 degrees reach 0.5 * 0.70711 + 0.5 * 0.70711 = 0.70711 along x
    // and z. The turn is about y, so the height keeps its half size of 1 and spans 1 to 3.
    engine::BroadBox box = engine::BroadBoxOf(Shape::Box({1, 2, 3}, {0.5f, 1, 0.5f}, kTurned45));
    ExpectNear(box.min, {1 - 0.70711f, 1, 3 - 0.70711f});
    ExpectNear(box.max, {1 + 0.70711f, 3, 3 + 0.70711f});
    // The radius is added beyond both ends of the segment: y runs from 0 - 0.5 to 2 + 0.5.
    engine::BroadBox capsule = engine::BroadBoxOf(Shape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f));
    ExpectNear(capsule.min, {-0.5f, -0.5f, -0.5f});
    ExpectNear(capsule.max, {0.5f, 2.5f, 0.5f});
}
