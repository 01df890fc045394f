/*
 * Drops and throws balls at solid cells, at solid colliders and at each other, and checks where
 * they stop, how they bounce and when they sleep. Each test builds its scene, runs whole fixed
 * steps through the fixture's loop and then reads the body's state. Expected positions follow from
 * one rule: a ball in contact has its centre one radius away from the surface. Tests that need
 * another scene reset SceneLoader first and build anew.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::Vector3;

// A floor of cells at y = 0 (its top at y = 0.5) from -3 to 3 on x and z, and a wall at x = 3.
class CellCollision : public PhysicsTest {
protected:
    // The base SetUp comes first because it resets the scene; cells made before it would be lost.
    void SetUp() override {
        PhysicsTest::SetUp();
        Cells().Fill(-3, 0, -3, 3, 0, 3);
        // Cells reach half a unit either side of their whole-number centres, so the wall's near
        // face is at x = 2.5.
        Cells().Fill(3, 1, -3, 3, 3, 3);
    }
    static constexpr float kFloorTop = 0.5f;
};

TEST_F(CellCollision, ADroppedBallComesToRestOnTheFloorAndSleeps) {
    Ball ball = AddBall({0, 3, 0}, 0.25f);
    Seconds(4);
    EXPECT_NEAR(ball.position().y, kFloorTop + 0.25f, 0.01f);
    EXPECT_TRUE(ball.body.IsSleeping());
    EXPECT_NEAR(ball.position().x, 0, 1e-4f);
}

TEST_F(CellCollision, ItBouncesBeforeItRests) {
    Ball ball = AddBall({0, 3, 0}, 0.25f);
    // The lowest height starts above the drop height so that the first frame replaces it. While
    // the ball falls each frame is a new low; the else branch only collects heights once it stops
    // doing so.
    float lowest = 10, highestAfterLowest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        float y = ball.position().y;
        if (y < lowest) lowest = y;
        else highestAfterLowest = std::max(highestAfterLowest, y);
    }
    EXPECT_GE(lowest, kFloorTop + 0.25f - 0.01f);   // never sinks into the floor
    EXPECT_GT(highestAfterLowest, kFloorTop + 0.25f + 0.1f);   // a 2 m drop bounces visibly
}

TEST_F(CellCollision, TheRestitutionSetsTheBounce) {
    struct Case {
        float restitution;
        float bounceShare;
    };
    for (auto [restitution, share] : {Case{0, 0}, {0.3f, 0.3f}, {0.8f, 0.8f}}) {
        SCOPED_TRACE(restitution);
        engine::SceneLoader::Reset();
        // The reset took the scene that owned the old cells, so the pointer is cleared to make
        // Cells() build new ones.
        cells = nullptr;
        Cells().Fill(-3, 0, -3, 3, 0, 3);
        Ball ball = AddBall({0, 1.5f, 0}, 0.25f);
        ball.body.restitution = restitution;
        ball.body.SetVelocity({0, -10, 0});
        float before = 0;
        // Keeps the velocity from just before the step that turns the ball upwards. At 10 units a
        // second, or 0.2 a step, the 0.75 down to contact takes about four steps. With restitution
        // 0 the ball doesn't rise, and the count of 20 ends the loop.
        for (int i = 0; i < 20 && ball.body.velocity().y <= 0; ++i) {
            before = ball.body.velocity().y;
            Steps(1);
        }
        float after = ball.body.velocity().y;
        // The bounce is the share of the speed it hit with, less one step of gravity at most.
        EXPECT_NEAR(after, -(before - 9.81f * 0.02f) * share, 0.25f + share * 0.2f);
    }
}

TEST_F(CellCollision, AThrownBallBouncesBackOffAWall) {
    Ball ball = AddBall({0, 1.5f, 0}, 0.25f);
    ball.body.SetVelocity({12, 2, 0});
    // At speed 12 the ball covers the 2.25 to contact in about 0.19 s, so by now it is well on its
    // way back.
    Seconds(0.6f);
    EXPECT_LT(ball.body.velocity().x, -1);
    // The wall's face at 2.5 less the radius gives 2.25 as the furthest the centre may get.
    EXPECT_LT(ball.position().x, 3 - 0.5f - 0.25f + 1e-3f);
}

TEST_F(CellCollision, AThrownBallEndsAtRestOnTheFloorInsideTheWall) {
    Ball ball = AddBall({-2, 2, 1}, 0.25f);
    ball.body.SetVelocity({9, 4, -1});
    Seconds(6);
    EXPECT_TRUE(ball.body.IsSleeping());
    EXPECT_NEAR(ball.position().y, kFloorTop + 0.25f, 0.01f);
    EXPECT_LT(ball.position().x, 2.5f - 0.25f + 1e-3f);
}

TEST_F(CellCollision, FrictionStopsABallSlidingOnTheFloor) {
    Ball ball = AddBall({-2, kFloorTop + 0.25f, 0}, 0.25f);
    ball.body.SetVelocity({2, 0, 0});
    Seconds(3);
    EXPECT_TRUE(ball.body.IsSleeping());
    // Without friction the ball would cover 6 units in 3 seconds and meet the wall. It has to stop
    // within 3 units, yet not at once, as the next check shows.
    EXPECT_LT(ball.position().x, 1);
    EXPECT_GT(ball.position().x, -1.9f);
}

TEST_F(CellCollision, ASpinningBallOnTheFloorSettlesToo) {
    Ball ball = AddBall({0, kFloorTop + 0.25f, 0}, 0.25f);
    ball.body.SetAngularVelocity({0, 0, 20});
    Seconds(3);
    EXPECT_TRUE(ball.body.IsSleeping());
}

TEST_F(CellCollision, NeverPassesThroughAOneCellFloor) {
    struct Case {
        float radius;
        Vector3 velocity;
    };
    // At speed 30 a ball moves 0.6 in a step, and at 60 it moves 1.2, more than the floor's
    // thickness of 1. Looking only at where each step ends could miss the floor.
    for (auto [radius, velocity] : {Case{0.25f, {0, -30, 0}}, {0.1f, {0, -30, 0}}, {0.05f, {0, -30, 0}},
                                    {0.25f, {10, -30, 7}}, {0.5f, {0, -60, 0}}}) {
        SCOPED_TRACE(radius);
        SCOPED_TRACE(velocity.x);
        engine::SceneLoader::Reset();
        cells = nullptr;
        // The floor is wide because sideways speeds of 10 and 7 can carry a ball 15 units in 1.5
        // seconds.
        Cells().Fill(-20, 0, -20, 20, 0, 20);
        // Started at each of a few heights, so the floor is met at every point of a step.
        for (float start = 2; start < 3.2f; start += 0.13f) {
            Ball ball = AddBall({0, start, 0}, radius);
            ball.body.SetVelocity(velocity);
            Seconds(1.5f);
            EXPECT_GT(ball.position().y, kFloorTop) << "from " << start;
            engine::Scene& s = scene();
            // The ball is removed before the next one starts, so that the two can't collide.
            s.Destroy(ball.object);
            s.ProcessDestroys();
        }
    }
}

TEST_F(CellCollision, ASleepingBallFallsWhenTheFloorUnderItGoes) {
    Ball ball = AddBall({0, 3, 0}, 0.25f);
    Seconds(4);
    ASSERT_TRUE(ball.body.IsSleeping());
    // The cell is taken straight out of the set and the body isn't told, so the physics has to
    // notice for itself that the support is gone.
    cells->solid.erase({0, 0, 0});
    Seconds(0.5f);
    EXPECT_FALSE(ball.body.IsSleeping());
    EXPECT_LT(ball.position().y, kFloorTop);
}

TEST_F(CellCollision, WithoutAStaticWorldInTheSceneBallsJustFall) {
    // This drops the floor set up by the fixture, which would otherwise stop the ball at 0.75. In
    // free fall it gets from 3 to about -2 in a second.
    engine::SceneLoader::Reset();
    Ball ball = AddBall({0, 3, 0}, 0.25f);
    Seconds(1);
    EXPECT_LT(ball.position().y, -1);
}

TEST_F(CellCollision, ABallRestsOnASolidColliderOfEachKind) {
    struct Case {
        const char* what;
        void (*build)(engine::SceneObject&);
        float top;
    };
    // Each obstacle is centred at y = 2 and reaches 0.5 up, hence the same top of 2.5 for all
    // three shapes.
    const Case cases[] = {
        {"box", [](engine::SceneObject& o) { o.Add<engine::BoxCollider>().size = {2, 1, 2}; }, 2.5f},
        {"capsule lying", [](engine::SceneObject& o) {
             auto& c = o.Add<engine::CapsuleCollider>();
             c.axis = engine::CapsuleCollider::Axis::X;
             c.radius = 0.5f;
             c.height = 3;
         }, 2.5f},
        {"big sphere", [](engine::SceneObject& o) { o.Add<engine::SphereCollider>().radius = 0.5f; }, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneLoader::Reset();
        cells = nullptr;
        auto& obstacle = scene().CreateObject("obstacle");
        obstacle.transform().SetPosition({0, 2, 0});
        c.build(obstacle);
        // The ball comes down exactly over the middle, so it can stay balanced even on the rounded
        // shapes.
        Ball ball = AddBall({0, 5, 0}, 0.25f);
        Seconds(4);
        EXPECT_NEAR(ball.position().y, c.top + 0.25f, 0.02f);
        EXPECT_TRUE(ball.body.IsSleeping());
    }
}

TEST_F(CellCollision, ABallIsPushedOutOfASolidColliderAndBouncesOffIt) {
    auto& wall = scene().CreateObject("wall");
    wall.transform().SetPosition({-2, 2, 0});
    wall.Add<engine::BoxCollider>().size = {1, 3, 3};
    // The wall's face is at -1.5, which leaves a gap of 0.25 to the ball's edge. At 0.16 a step it
    // is hit in the second of the three steps.
    Ball ball = AddBall({-1, 1.8f, 0}, 0.25f);
    ball.body.SetVelocity({-8, 0, 0});
    Steps(3);
    EXPECT_GE(ball.position().x, -1.5f + 0.25f - 1e-3f);
    EXPECT_GT(ball.body.velocity().x, 1);

    Ball inside = AddBall({-1.6f, 3, 0}, 0.25f, "inside");   // put in the wall, near its +x face
    inside.body.useGravity = false;
    Steps(1);
    // The +x face is only 0.1 away and the top 0.5, so the shortest way out leads to +x, and one
    // step must cover all of it.
    EXPECT_NEAR(inside.position().x, -1.5f + 0.25f, 1e-3f);
}

TEST_F(CellCollision, TwoBallsMeetingHeadOnPushEachOtherBack) {
    engine::SceneLoader::Reset();
    Ball left = AddBall({-1, 3, 0}, 0.25f, "left");
    Ball right = AddBall({1, 3, 0}, 0.25f, "right");
    left.body.useGravity = right.body.useGravity = false;
    // Unequal masses make the momentum check mean more than a swap of velocities.
    right.body.mass = 3;
    left.body.SetVelocity({4, 0, 0});
    right.body.SetVelocity({-4, 0, 0});
    Vector3 momentum = left.body.velocity() * left.body.mass + right.body.velocity() * right.body.mass;
    // The centres start 2 apart, touch at 0.5 and close at 8 units a second, so they meet after
    // about 0.19 s.
    Seconds(0.5f);
    Vector3 after = left.body.velocity() * left.body.mass + right.body.velocity() * right.body.mass;
    EXPECT_NEAR(after.x, momentum.x, 1e-3f);
    EXPECT_LT(left.body.velocity().x, 0);
    EXPECT_GT(right.position().x - left.position().x, 0.5f - 1e-3f);
}

// Two touching bodies must not keep waking each other. Resting centres are 0.5 apart, and the last
// check leaves 0.1 of slack for that.
TEST_F(CellCollision, ABallRestingOnAnotherLetsBothSleep) {
    Ball lower = AddBall({0, kFloorTop + 0.25f, 0}, 0.25f, "lower");
    Ball upper = AddBall({0, 2, 0}, 0.25f, "upper");
    Seconds(5);
    EXPECT_TRUE(lower.body.IsSleeping());
    EXPECT_TRUE(upper.body.IsSleeping());
    EXPECT_GT(upper.position().y, lower.position().y + 0.4f);
}
