/*
 * Checks how transforms convert between local and world space, through parents, rotations, scale
 * and matrices. The expected numbers rest on one convention: +x is right, +y up and +z forward,
 * and a positive turn about y swings forward towards +x. Make puts an object into the fixture's
 * scene and hands back its transform, and vectors are mostly compared through ExpectNear, as
 * rotations leave small rounding errors.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/math/Maths.h"

using engine::Maths;
using engine::Space;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

class Transforms : public EngineTest {
protected:
    engine::Transform& Make(const char* name, engine::Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).transform();
    }
};

TEST_F(Transforms, AChildFollowsItsParentsPositionRotationAndScale) {
    auto& parent = Make("parent");
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Maths::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    auto& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});   // parent's forward is +x, scaled by 2
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    // The point comes back only if the inverse undoes scale, rotation and position in the reverse
    // order.
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
}

TEST_F(Transforms, SettingTheWorldPositionUnderAParent) {
    auto& parent = Make("parent");
    parent.SetPosition({0, 5, 0});
    parent.SetRotation(Maths::Euler(0, 180, 0));
    auto& child = Make("child", &parent);
    child.SetPosition({1, 5, 2});
    // Seen from the parent the point is (1, 0, 2), and the half turn about y negates x and z.
    ExpectNear(child.LocalPosition(), {-1, 0, -2});
    ExpectNear(child.Position(), {1, 5, 2});
}

TEST_F(Transforms, SetParentKeepsTheWorldPlaceUnlessAskedNotTo) {
    auto& parent = Make("parent");
    parent.SetPosition({3, 0, 0});
    parent.SetRotation(Maths::Euler(0, 90, 0));
    auto& kept = Make("kept");
    kept.SetPosition({1, 1, 1});
    kept.SetParent(&parent);
    ExpectNear(kept.Position(), {1, 1, 1});
    // The parent is turned by 90 degrees, so to keep the world rotation the local one has to take
    // up the opposite turn.
    EXPECT_NEAR(Maths::Angle(kept.Rotation(), Maths::Identity()), 0, 1e-3f);

    auto& local = Make("local");
    local.SetPosition({1, 1, 1});
    local.SetParent(&parent, false);
    // With false the local values stay and the object moves in the world: (1, 1, 1) under this
    // parent is (4, 1, -1).
    ExpectNear(local.LocalPosition(), {1, 1, 1});
    EXPECT_EQ(parent.childCount(), 2);

    local.SetParent(nullptr);
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(local.parent(), nullptr);
}

TEST_F(Transforms, AParentLoopIsRefused) {
    auto& a = Make("a");
    auto& b = Make("b", &a);
    // a is already b's parent, so this would close a ring in which a walk up the parents never
    // ends. Both calls leave the tree as it was.
    a.SetParent(&b);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(Transforms, FindWalksChildNames) {
    auto& root = Make("player");
    auto& camera = Make("camera", &Make("head", &root));
    EXPECT_EQ(root.Find("head/camera"), &camera);
    // Each name in a path goes one level down. The camera is a grandchild, so its bare name does
    // not find it.
    EXPECT_EQ(root.Find("camera"), nullptr);
    EXPECT_EQ(&camera.root(), &root);
}

TEST_F(Transforms, LookAtTurnsForwardToTheTargetKeepingUpUp) {
    auto& eye = Make("eye");
    eye.SetPosition({1, 1, 1});
    eye.LookAt(Vector3(1, 1, 1) + Vector3(-3, 0, 0));
    ExpectNear(eye.forward(), {-1, 0, 0});
    ExpectNear(eye.up(), {0, 1, 0});
    // Right is up cross forward, (0, 1, 0) x (-1, 0, 0) = (0, 0, 1); a mirrored basis would give
    // -z.
    ExpectNear(eye.right(), {0, 0, 1});
    eye.LookAt(Vector3(1, 11, 1) + Vector3(0, 0, 10));   // 45 degrees up
    ExpectNear(eye.forward(), glm::normalize(Vector3(0, 1, 1)));
}

TEST_F(Transforms, RotateAndTranslateInOwnOrWorldAxes) {
    auto& t = Make("t");
    t.SetRotation(Maths::Euler(0, 90, 0));
    t.Translate({0, 0, 2});                      // own forward is world +x
    ExpectNear(t.Position(), {2, 0, 0});
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {2, 0, 2});

    t.Rotate({90, 0, 0});                         // pitch about own right (world -z): forward goes down
    ExpectNear(t.forward(), {0, -1, 0});
    // Back to the same start, so that the turn about the world axis is not added to the pitch
    // before it.
    t.SetRotation(Maths::Euler(0, 90, 0));
    t.Rotate({90, 0, 0}, Space::World);           // about world x: own forward (+x) stays
    ExpectNear(t.forward(), {1, 0, 0});
    ExpectNear(t.up(), {0, 0, 1});
}

TEST_F(Transforms, AnglesReadBackInDegrees) {
    auto& t = Make("t");
    t.SetAngles({-90, 30, 0});
    // -90 reads back as 270. Looking straight up, yaw and roll turn about the same axis, so the
    // split between them is a choice: all 30 degrees go to yaw and roll is 0.
    ExpectNear(t.Angles(), {270, 30, 0});
    auto& child = Make("child", &t);
    child.SetLocalAngles({0, 20, 0});
    ExpectNear(child.LocalAngles(), {0, 20, 0});
}

TEST_F(Transforms, MatricesAgreeWithThePointTransforms) {
    auto& parent = Make("parent");
    parent.SetPosition({1, 2, 3});
    // A tilt about all three axes, with an uneven scale on the child, makes a wrong order of
    // multiplication show in the result.
    parent.SetRotation(Maths::Euler(10, 20, 30));
    auto& child = Make("child", &parent);
    child.SetLocalScale({1, 2, 3});
    child.SetLocalPosition({4, 5, 6});
    Vector3 p(0.5f, -1, 2);
    // The fourth component of 1 makes the matrix apply its translation to the point.
    ExpectNear(Vector3(child.localToWorldMatrix() * glm::vec4(p, 1)), child.TransformPoint(p));
    ExpectNear(Vector3(child.worldToLocalMatrix() * glm::vec4(child.TransformPoint(p), 1)), p);
}
