/*
 * Plays scripted sticks and buttons through the frame loop and checks what the player's controller
 * makes of them. The controller turns axes into a move direction and presses into timed jump
 * requests, takes up the step-up flag raised by collisions, and picks the land or the water motor
 * from the cell around the body. The script counts frames from zero, and Steps runs one physics
 * step of 0.02 s per frame, so a frame number can stand for a time. Two tests break that pairing
 * with shorter frames or a stopped clock.
 */
#include "MovementWorld.h"

#include "engine/math/Maths.h"
#include "movement/ParameterAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Time;
using engine::Vector3;

namespace {

// Frames until a player dropped from `feet` first ends a step on the floor.
int LandingFrame(Vector3 feet) {
    MovementWorld world;
    world.Floor();
    PlayerParts player = world.AddPlayer(feet);
    while (!player.collider.IsGrounded() && world.frame() < 200) world.Steps(1);
    // frame() is the number of the next frame to run, so the step that ended on the floor was the
    // one before.
    return world.frame() - 1;
}

// Samples the feet after each step and includes the starting height, so the result is never below
// where the player began.
float HighestFeetAfter(MovementWorld& world, const PlayerParts& player, int steps) {
    float highest = player.feet().y;
    for (int i = 0; i < steps; ++i) {
        world.Steps(1);
        highest = std::max(highest, player.feet().y);
    }
    return highest;
}

}  // namespace

TEST(CharacterInputController, ATapJumpsBaseHeightAndHoldingAddsExtraHeight) {
    struct Case { int releaseFrame; float low, high; };
    // The first case holds the button for a single frame. The second releases at frame 100, long
    // after the top of the jump, and so gets the full extra height.
    for (auto [releaseFrame, low, high] : {Case{6, 1.0f, 1.1f}, {100, 2.35f, 2.55f}}) {
        SCOPED_TRACE(releaseFrame);
        MovementWorld world;
        world.Floor();
        PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
        world.input.PressButton(5, "Jump").ReleaseButton(releaseFrame, "Jump");
        const float rise = HighestFeetAfter(world, player, 120) - 0.5f;
        EXPECT_GT(rise, low);
        EXPECT_LT(rise, high);
    }
}

TEST(CharacterInputController, OnlyAHeldPressWithinTheGraceJumpsOnLanding) {
    const Vector3 drop(0.0f, 2.0f, 0.0f);
    const int landing = LandingFrame(drop);
    // The landing step only ends on the ground. The step after it is the first that starts there
    // and can take off.
    const int takeOff = landing + 1;
    struct Case { int press, release; bool jumps; };
    for (auto [press, release, jumps] : {Case{takeOff - 3, takeOff - 2, false},   // a tap in mid-air
                                         {takeOff - 3, 400, true},              // held, 0.06 s
                                         {takeOff - 10, 400, true},             // held, 0.2 s
                                         {takeOff - 12, 400, false}}) {         // held, 0.24 s
        SCOPED_TRACE(testing::Message() << press << " " << release);
        MovementWorld world;
        world.Floor();
        PlayerParts player = world.AddPlayer(drop);
        world.input.PressButton(press, "Jump").ReleaseButton(release, "Jump");
        // Runs frames 0 to takeOff inclusive, so the last one is the take-off step itself. Feet
        // above 0.55, against 0.5 at rest, then show that the jump has begun.
        world.Steps(takeOff + 1);
        EXPECT_EQ(player.motor.jumping, jumps);
        EXPECT_EQ(player.feet().y > 0.55f, jumps);
    }
}

TEST(CharacterInputController, AutoJumpClimbsOneBlockButNeverTwo) {
    struct Case { int wallHeight; bool climbs; };
    for (auto [wallHeight, climbs] : {Case{1, true}, {2, false}}) {
        SCOPED_TRACE(wallHeight);
        MovementWorld world;
        world.Floor();
        // The front face is at x = 2.5 and the ledge runs on to 8.5. The stick is let go at frame
        // 70 so that a player who climbed stops on top instead of walking off the far end.
        world.Fill({3, 1, -3}, {8, wallHeight, 3}, &world.stone);
        PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
        world.input.SetAxis(0, "Horizontal", 1.0f).SetAxis(70, "Horizontal", 0.0f);
        world.Steps(120);
        EXPECT_EQ(player.feet().x > 3.0f, climbs);
        EXPECT_NEAR(player.feet().y, climbs ? 1.5f : 0.5f, 1e-4f);
    }
}

TEST(CharacterInputController, ThePlayerWalksThroughADoorwayOneBlockWideAndTwoHigh) {
    MovementWorld world;
    world.Floor();
    world.Fill({3, 1, -3}, {4, 3, 3}, &world.stone);
    // Filling with null empties cells of the wall just built, so this must come after the solid
    // fill.
    world.Fill({3, 1, 0}, {4, 2, 0}, nullptr);   // the opening: cells y = 1 and 2, ceiling at 2.5
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    world.input.SetAxis(0, "Horizontal", 1.0f);
    world.Steps(90);
    // The wall's back face is at 4.5, so 6 means well through. The z check shows that the jambs on
    // both sides did not push the player off the centre line.
    EXPECT_GT(player.feet().x, 6.0f);
    EXPECT_NEAR(player.feet().z, 0.0f, 1e-5f);
}

TEST(CharacterInputController, SwitchedOffAutoJumpWaitsUntilSwitchedOn) {
    MovementWorld world;
    world.Floor();
    world.Fill({3, 1, -3}, {8, 1, 3}, &world.stone);
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    player.controller.SetAutoJump(false);
    world.input.SetAxis(0, "Horizontal", 1.0f).SetAxis(60, "Horizontal", 0.0f);
    world.Steps(100);
    // The step's face at 2.5 less the radius 0.3 gives 2.2.
    EXPECT_NEAR(player.feet().x, 2.2f, 1e-4f);   // against the step
    EXPECT_NEAR(player.feet().y, 0.5f, 1e-4f);
    EXPECT_TRUE(CharacterInputController::auto_jump);   // still pending

    player.controller.SetAutoJump(true);
    // A hundred frames have run, so frame 100 is the next one and the stick is pushed again from
    // the very step in which the kept request is taken up.
    world.input.SetAxis(100, "Horizontal", 1.0f).SetAxis(140, "Horizontal", 0.0f);
    world.Steps(1);
    EXPECT_EQ(player.controller.jumpPressedTime, Time::fixedTime);   // taken as a request at once
    world.Steps(1);
    EXPECT_TRUE(player.motor.jumping);
    world.Steps(60);
    EXPECT_GT(player.feet().x, 3.0f);
    EXPECT_NEAR(player.feet().y, 1.5f, 1e-4f);
}

// A full diagonal push has length 1.414 and is cut to 1, giving 0.7071 per axis. A half push keeps
// its length of 0.5 and a centred stick gives zero, so shorter input is not stretched. With a yaw
// of 90 degrees, forward turns from +z to +x.
TEST(CharacterInputController, StickDirectionHasLengthOneAndFollowsThePlayersFacing) {
    struct Case { float yaw, horizontal, vertical; Vector3 expected; };
    const float d = 0.70710677f;
    for (auto [yaw, horizontal, vertical, expected] :
         {Case{0.0f, 1.0f, 1.0f, {d, 0.0f, d}}, {0.0f, -0.5f, 0.0f, {-0.5f, 0.0f, 0.0f}},
          {90.0f, 0.0f, 1.0f, {1.0f, 0.0f, 0.0f}}, {0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(testing::Message() << yaw << " " << horizontal << " " << vertical);
        MovementWorld world;
        world.Floor();
        PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
        player.object.transform().SetRotation(engine::Maths::Euler(0.0f, yaw, 0.0f));
        world.input.SetAxis(0, "Horizontal", horizontal).SetAxis(0, "Vertical", vertical);
        world.Steps(1);
        const Vector3 dir = player.motor.inputMoveDirection;
        EXPECT_NEAR(dir.x, expected.x, 1e-5f);
        EXPECT_NEAR(dir.y, expected.y, 1e-5f);
        EXPECT_NEAR(dir.z, expected.z, 1e-5f);
    }
}

// A height of 2.5 makes the fifth exactly 0.5, which puts the sample point right on cell borders.
// Rounding halves upwards would pick x = 1 and y = 3 in the second case and miss the expected
// cell.
TEST(CharacterInputController, WaterTestRoundsThePointAFifthUpTheBodyHalvesToEven) {
    struct Case { Vector3 feet; float height; Vector3i waterCell; };
    for (auto [feet, height, waterCell] :
         {Case{{0.0f, 50.6f, 0.0f}, 1.8f, {0, 51, 0}},      // 50.96 goes to 51
          {{0.5f, 2.0f, 0.0f}, 2.5f, {0, 2, 0}},            // 0.5 and 2.5 go down to even
          {{1.5f, 3.0f, -0.5f}, 2.5f, {2, 4, 0}}}) {        // 1.5, 3.5 up; -0.5 to 0
        SCOPED_TRACE(testing::Message() << waterCell);
        MovementWorld world;
        PlayerCapsule capsule;
        capsule.height = height;
        PlayerParts player = world.AddPlayer(feet, capsule);
        EXPECT_FALSE(player.controller.IsInWater());
        // Water beside and above the tested cell must not count, which shows that a single cell
        // decides. No step runs, so the feet stay where they were put.
        world.Set(waterCell + Vector3i{1, 0, 0}, &world.water);
        world.Set(waterCell + Vector3i{0, 1, 0}, &world.water);
        EXPECT_FALSE(player.controller.IsInWater());
        world.Set(waterCell, &world.water);
        EXPECT_TRUE(player.controller.IsInWater());
    }
}

TEST(CharacterInputController, ExactlyOneMotorMovesThePlayerAcrossTheWaterLine) {
    MovementWorld world;
    world.Floor();
    world.Fill({3, 1, -3}, {10, 3, 3}, &world.water);   // a pool standing on the floor
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    world.input.SetAxis(0, "Horizontal", 1.0f);
    int firstWaterFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        // The motor is chosen from where the player stands when the step begins, so the position
        // has to be read before stepping. Reading it afterwards would be one step off at the
        // water's edge.
        const Vector3 before = player.feet();
        world.Steps(1);
        ASSERT_NE(static_cast<bool>(player.motor.enabled), static_cast<bool>(player.waterMotor.enabled));
        const bool waterCell = engine::Maths::RoundToInt(before.x) >= 3;
        ASSERT_EQ(static_cast<bool>(player.waterMotor.enabled), waterCell) << frame;
        if (waterCell && firstWaterFrame < 0) firstWaterFrame = frame;
    }
    EXPECT_GE(firstWaterFrame, 0);
    EXPECT_GT(player.feet().x, 4.0f);
}

TEST(CharacterInputController, ThePlayerAnimationWalksWhileTheStickIsPushed) {
    MovementWorld world;
    world.Floor();
    engine::SceneObject& body = world.scene().CreateObject("Body");
    ParameterAnimator& animator = body.Add<ParameterAnimator>();
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    player.controller.player_anim = &body;
    // The figure is assigned after the player was created, so the two start-up calls are repeated
    // by hand to let the controller pick it up.
    player.controller.OnCreate();
    player.controller.OnActivated();
    EXPECT_EQ(animator.GetInteger("Player"), -1);
    world.input.SetAxis(1, "Vertical", 0.3f).SetAxis(3, "Vertical", 0.0f);
    world.Steps(2);
    EXPECT_EQ(animator.GetInteger("Player"), 1);
    world.Steps(2);
    EXPECT_EQ(animator.GetInteger("Player"), -1);
}

// Frames of 0.01 s against steps of 0.02 s leave every second frame without physics. The press
// falls in such a frame, and the controller has to hold it until the next step, which comes one
// frame later.
TEST(CharacterInputController, APressInAFrameWithoutAPhysicsStepStillJumps) {
    MovementWorld world;
    world.Floor();
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    world.loop.RunFrames(20, 0.01f);   // every other frame runs no physics step
    world.input.PressButton(world.frame(), "Jump").ReleaseButton(world.frame() + 3, "Jump");
    world.loop.RunFrames(1, 0.01f);
    // Guards the setup: if this frame did run a step, the test would no longer cover the case it
    // is meant for.
    ASSERT_EQ(world.loop.fixedStepsLastFrame(), 0);
    world.loop.RunFrames(1, 0.01f);
    EXPECT_TRUE(player.motor.jumping);
    world.loop.RunFrames(40, 0.01f);
    EXPECT_GT(player.feet().y, 1.0f);
}

// Press and release both fall in frames 5 and 6, while time stands still. Unlike a press that
// merely falls between two steps, this one has to be dropped, so the feet stay at 0.5 during the
// 30 steps after the pause.
TEST(CharacterInputController, APressWhileTheGameIsPausedIsNotKeptForLater) {
    MovementWorld world;
    world.Floor();
    PlayerParts player = world.AddPlayer({0.0f, 0.5f, 0.0f});
    world.Steps(5);
    engine::Time::timeScale = 0.0f;   // the pause screen is up: no physics steps
    world.input.PressButton(world.frame(), "Jump").ReleaseButton(world.frame() + 1, "Jump");
    world.Steps(3);
    engine::Time::timeScale = 1.0f;
    EXPECT_NEAR(HighestFeetAfter(world, player, 30), 0.5f, 1e-4f);
}
