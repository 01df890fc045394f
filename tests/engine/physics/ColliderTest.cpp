/*
 * Checks how a collider's own size and offset become a shape in world space under the object's
 * position, rotation and scale. No steps are run: each test sets up transforms, asks the collider
 * for WorldShape and compares the result with numbers worked out by hand. The last test goes one
 * stage further and takes the axis-aligned box around a turned shape.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/math/Maths.h"

using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

class ColliderShape : public PhysicsTest {};

TEST_F(ColliderShape, TheCentreOffsetTurnsAndStretchesWithTheObject) {
    auto& parent = scene().CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = scene().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    child.transform().SetLocalRotation(engine::Maths::Euler(0, 90, 0));   // own +z is world +x
    auto& sphere = child.Add<engine::SphereCollider>();
    sphere.center = {0, 0, 1};
    sphere.radius = 0.5f;
    engine::Shape shape = sphere.WorldShape();
    // The offset (0, 0, 1) is turned to (1, 0, 0), the child's position makes it (1, 1, 0), the
    // parent's scale (2, 2, 0), and the parent's position (12, 2, 0).
    ExpectNear(shape.center, {12, 2, 0});   // the parent's scale doubles the offset
    EXPECT_NEAR(shape.radius, 1, 1e-5f);
}

TEST_F(ColliderShape, EachKindTakesTheScaleAsItsHeaderSays) {
    auto& object = scene().CreateObject("scaled");
    object.transform().SetLocalScale({1, 3, -2});   // a mirrored axis scales by its size
    auto& ball = object.Add<engine::SphereCollider>();
    ball.radius = 0.5f;
    EXPECT_NEAR(ball.WorldShape().radius, 1.5f, 1e-5f);   // the largest scale: a ball stays a ball

    auto& box = object.Add<engine::BoxCollider>();
    box.size = {1, 1, 2};
    // Each half size takes the scale of its own axis, without the sign: 0.5 * 1, 0.5 * 3 and 1 *
    // 2.
    ExpectNear(box.WorldShape().halfSize, {0.5f, 1.5f, 2});

    // The start and end are the centres of the round caps. The height takes the scale along the
    // axis and the radius the larger of the other two. For Z that is height 2 * 2 = 4 and radius
    // 0.5 * 3 = 1.5, which puts the ends at 4 / 2 - 1.5 = 0.5 either side. For X the half height
    // of 1 is less than the radius of 1.5, so both ends fall together at the centre.
    struct Case {
        engine::CapsuleCollider::Axis axis;
        Vector3 start, end;
        float radius;
    };
    // radius 0.5 and height 2 before scaling
    for (auto [axis, start, end, radius] :
         {Case{engine::CapsuleCollider::Axis::Y, {0, -2, 0}, {0, 2, 0}, 1.0f},     // height 6, radius 0.5 * 2
          Case{engine::CapsuleCollider::Axis::X, {0, 0, 0}, {0, 0, 0}, 1.5f},      // height 2 is all cap
          Case{engine::CapsuleCollider::Axis::Z, {0, 0, -0.5f}, {0, 0, 0.5f}, 1.5f}}) {
        SCOPED_TRACE(static_cast<int>(axis));
        auto& capsule = object.Add<engine::CapsuleCollider>();
        capsule.axis = axis;
        engine::Shape shape = capsule.WorldShape();
        // Comparing the smaller and larger corners accepts the two ends in either order.
        ExpectNear(glm::min(shape.start, shape.end), glm::min(start, end));
        ExpectNear(glm::max(shape.start, shape.end), glm::max(start, end));
        EXPECT_NEAR(shape.radius, radius, 1e-5f);
    }
}

TEST_F(ColliderShape, ABoxTurnsWithItsObject) {
    auto& object = scene().CreateObject("box");
    object.transform().SetRotation(engine::Maths::Euler(0, 0, 90));
    auto& box = object.Add<engine::BoxCollider>();
    box.size = {4, 1, 1};
    engine::BroadBox around = engine::BroadBoxOf(box.WorldShape());
    // The quarter turn about z lays the side of length 4 along y, so the box reaches 2 up and down
    // and only 0.5 sideways.
    ExpectNear(around.min, {-0.5f, -2, -0.5f});
    ExpectNear(around.max, {0.5f, 2, 0.5f});
}
