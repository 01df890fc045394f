/*
 * Checks how a Rigidbody moves, turns, slows, sleeps and wakes when nothing is in its way. The
 * tests use no cells, so gravity, drag, impulses and the body's own settings are all that act. The
 * loop advances in whole fixed steps of 0.02 s, and expected values are worked out for those
 * steps, not for continuous motion.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/math/Maths.h"

using engine::Vector3;

namespace {

// The tolerance has no default because the tests differ widely: some pass 0 to demand that a value
// hasn't changed at all.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

class Bodies : public PhysicsTest {};

TEST_F(Bodies, FallsByGravityStepAfterStep) {
    Ball ball = AddBall({0, 100, 0});
    // In 50 steps the speed reaches 9.81. The drop is 9.81 * 0.0004 * (1 + 2 + ... + 50) = 9.81 *
    // 0.0004 * 1275, about 5.003. Continuous motion would give 4.905, which the tolerance below
    // tells apart.
    Seconds(1);
    EXPECT_NEAR(ball.body.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit steps: each one moves by the speed it has just reached.
    EXPECT_NEAR(ball.position().y, 100 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-2f);
}

TEST_F(Bodies, GravityIsTheWorldsAndABodyMayIgnoreIt) {
    Ball moon = AddBall({0, 0, 0}, 0.25f, "moon");
    Ball floating = AddBall({5, 0, 0}, 0.25f, "floating");
    floating.body.useGravity = false;
    // Set after the bodies were made, so the steps have to read it as they run. It belongs to the
    // fixture's own physics world and doesn't reach other tests.
    physics.gravity = {0, -1.62f, 0};
    Seconds(1);
    EXPECT_NEAR(moon.body.velocity().y, -1.62f, 1e-3f);
    ExpectNear(floating.position(), {5, 0, 0}, 1e-6f);
}

TEST_F(Bodies, ImpulsesInWorldAndOwnAxes) {
    struct Case {
        const char* what;
        void (*push)(engine::Rigidbody&);
        Vector3 velocity, spin;
    };
    // mass 2, turned a quarter to the right: its own +z is the world's +x. Radius 0.5: inertia 0.2.
    const Case cases[] = {
        {"world", [](engine::Rigidbody& b) { b.AddImpulse({0, 0, 4}); }, {0, 0, 2}, {0, 0, 0}},
        {"own", [](engine::Rigidbody& b) { b.AddImpulseInOwnAxes({0, 0, 4}); }, {2, 0, 0}, {0, 0, 0}},
        {"torque world", [](engine::Rigidbody& b) { b.AddTorqueImpulse({0, 1, 0}); }, {0, 0, 0}, {0, 5, 0}},
        {"torque own", [](engine::Rigidbody& b) { b.AddTorqueImpulseInOwnAxes({0, 0, 1}); }, {0, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneLoader::Reset();
        Ball ball = AddBall({0, 0, 0}, 0.5f);
        ball.object.transform().SetRotation(engine::Maths::Euler(0, 90, 0));
        ball.body.mass = 2;
        // Put to sleep first, so that each kind of push has to wake the body as well.
        ball.body.Sleep();
        c.push(ball.body);
        EXPECT_FALSE(ball.body.IsSleeping());
        // No step has run since the push, so gravity plays no part: impulse 4 over mass 2 gives 2.
        // The inertia is 0.4 * 2 * 0.5 * 0.5 = 0.2, so a torque impulse of 1 gives a spin of 5.
        ExpectNear(ball.body.velocity(), c.velocity, 1e-4f);
        ExpectNear(ball.body.angularVelocity(), c.spin, 1e-4f);
    }
}

TEST_F(Bodies, TurnsByItsAngularVelocity) {
    Ball ball = AddBall({0, 0, 0});
    ball.body.useGravity = false;
    // Any drag would leave the turn short of a full quarter.
    ball.body.angularDrag = 0;
    ball.body.SetAngularVelocity({0, engine::Maths::PI / 2, 0});   // a quarter turn a second
    Seconds(1);
    ExpectNear(ball.object.transform().forward(), {1, 0, 0}, 2e-2f);
    // Adding up small turns can change a quaternion's length, and one that isn't unit length is no
    // pure rotation.
    EXPECT_NEAR(glm::length(ball.object.transform().Rotation()), 1, 1e-4f);
}

TEST_F(Bodies, DragSlowsMovingAndTurning) {
    Ball ball = AddBall({0, 0, 0});
    ball.body.useGravity = false;
    ball.body.linearDrag = 1;
    ball.body.angularDrag = 1;
    ball.body.SetVelocity({10, 0, 0});
    ball.body.SetAngularVelocity({0, 10, 0});
    Seconds(1);
    // Each step divides the speed by 1 + drag * 0.02. After 50 steps 0.3715 of it is left, so 10
    // becomes about 3.715, not the 3.679 of smooth decay.
    float kept = std::pow(1 / 1.02f, 50.0f);
    EXPECT_NEAR(ball.body.velocity().x, 10 * kept, 1e-3f);
    EXPECT_NEAR(ball.body.angularVelocity().y, 10 * kept, 1e-3f);
}

TEST_F(Bodies, AKinematicBodyIsLeftWhereTheGamePutsIt) {
    Ball ball = AddBall({0, 3, 0});
    // A kinematic body is moved neither by gravity nor by the velocity set on it.
    ball.body.kinematic = true;
    ball.body.SetVelocity({1, 0, 0});
    Seconds(1);
    ExpectNear(ball.position(), {0, 3, 0}, 1e-6f);
}

TEST_F(Bodies, SleepStopsItAndAnImpulseWakesIt) {
    Ball ball = AddBall({0, 3, 0});
    ball.body.useGravity = false;
    ball.body.SetVelocity({1, 0, 0});
    ball.body.Sleep();
    EXPECT_TRUE(ball.body.IsSleeping());
    // Sleep clears the velocity instead of keeping it for later, so waking alone doesn't set the
    // body moving again.
    ExpectNear(ball.body.velocity(), {0, 0, 0}, 0);
    Seconds(1);
    ExpectNear(ball.position(), {0, 3, 0}, 1e-6f);
    ball.body.AddImpulse({1, 0, 0});
    Seconds(1);
    EXPECT_GT(ball.position().x, 0.9f);
    ball.body.Sleep();
    ball.body.WakeUp();
    EXPECT_FALSE(ball.body.IsSleeping());
}

TEST_F(Bodies, AFloatingBodyThatStopsFallsAsleepAfterAWhile) {
    Ball ball = AddBall({0, 3, 0});
    ball.body.useGravity = false;
    // Slow enough to count as still, though not zero. With nothing touching the body, low speed
    // alone has to send it to sleep.
    ball.body.SetVelocity({0.01f, 0, 0});
    // The two waits end 0.1 s before and 0.1 s after the delay, so falling asleep too early fails
    // as well as too late.
    Seconds(engine::Rigidbody::kSleepDelay - 0.1f);
    EXPECT_FALSE(ball.body.IsSleeping());
    Seconds(0.2f);
    EXPECT_TRUE(ball.body.IsSleeping());
}

TEST_F(Bodies, NothingMovesAtTimeScaleZero) {
    Ball ball = AddBall({0, 3, 0});
    ball.body.SetVelocity({4, 0, 0});
    engine::Time::timeScale = 0;
    // Two seconds of frames pass, yet no game time does: gravity adds nothing, the velocity is
    // kept and the sleep delay doesn't run out.
    loop.RunFrames(20, 0.1f);
    ExpectNear(ball.position(), {0, 3, 0}, 0);
    ExpectNear(ball.body.velocity(), {4, 0, 0}, 0);
    EXPECT_FALSE(ball.body.IsSleeping());
}

TEST_F(Bodies, ASwitchedOffBodyStandsStill) {
    Ball ball = AddBall({0, 3, 0});
    // Switching off the object is enough to stop gravity from acting; the body itself isn't
    // touched.
    ball.object.SetOn(false);
    Seconds(1);
    ExpectNear(ball.position(), {0, 3, 0}, 0);
}
