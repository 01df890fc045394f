/*
 * Runs the land and water motors over many physics steps and checks the speeds and positions that
 * result. Creatures are steered by writing to their motor's fields, while players get scripted
 * input through their controller. Speed is read back from the collider's last displacement, so it
 * includes the pushes from blocks and not just what the motor asked for. Time advances 0.02 s per
 * step, so an acceleration of 15 per second shows up as 0.3 per step.
 */
#include "MovementWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::Time;
using engine::Vector3;

namespace {

// Covers the last move alone: a displacement of -0.1 in a 0.02 s step reads as -5.
float StepVelocityY(const CharacterCollider& c) { return c.deltaPosition.y / Time::stepTime; }

}  // namespace

TEST(CharacterMotor, RestingOnAFloorStaysGroundedWithoutDrift) {
    MovementWorld world;
    world.Floor();
    PlayerParts player = world.AddPlayer({0.25f, 0.5f, -0.25f});
    for (int step = 0; step < 500; ++step) {
        world.Steps(1);
        ASSERT_TRUE(player.collider.IsGrounded()) << step;
    }
    // No sideways drift at all is allowed, hence exact equality. Height gets a tolerance because
    // gravity and the floor's push work against each other in every step.
    EXPECT_EQ(player.feet().x, 0.25f);
    EXPECT_EQ(player.feet().z, -0.25f);
    EXPECT_NEAR(player.feet().y, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::length(player.collider.deltaPosition), 0.0f, 1e-5f);
    EXPECT_TRUE(player.motor.enabled);
    EXPECT_FALSE(player.waterMotor.enabled);
}

TEST(CharacterMotor, AWallStopsMotionAndKeepsNoVelocityIntoIt) {
    MovementWorld world;
    world.Floor();
    world.Fill({2, 1, -3}, {2, 2, 3}, &world.stone);   // face at x = 1.5
    CharacterCollider& creature = world.AddCreature({0.0f, 0.5f, 0.0f});
    creature.motor->inputMoveDirection = {1.0f, 0.0f, 0.0f};
    world.Steps(60);
    // The face at 1.5 less the creature's radius of 0.4 gives 1.1.
    EXPECT_NEAR(creature.transform().Position().x, 1.1f, 1e-4f);
    for (int step = 0; step < 20; ++step) {
        world.Steps(1);
        EXPECT_NEAR(creature.deltaPosition.x / Time::stepTime, 0.0f, 1e-3f);
    }
    EXPECT_NEAR(creature.transform().Position().y, 0.5f, 1e-5f);   // it asked to step up but may not jump
    EXPECT_TRUE(creature.motor->juump);
}

// The ages lie just either side of 0.2, so that rounding in the time arithmetic cannot decide the
// outcome.
TEST(CharacterMotor, JumpRequestAtMostATwoTenthsOfASecondOldTakesOffOnLanding) {
    struct Case { float age; bool takesOff; };
    for (auto [age, takesOff] : {Case{0.19f, true}, {0.21f, false}}) {
        SCOPED_TRACE(age);
        MovementWorld world;
        world.Floor();
        CharacterCollider& creature = world.AddCreature({0.0f, 2.0f, 0.0f});   // falls 1.5
        int steps = 0;
        while (!creature.IsGrounded() && steps < 100) {
            world.Steps(1);
            ++steps;
        }
        ASSERT_TRUE(creature.IsGrounded());
        // The next step is the first one that starts on the ground.
        creature.motor->jumpPressedTime = Time::fixedTime + Time::stepTime - age;
        world.Steps(1);
        EXPECT_EQ(creature.motor->jumping, takesOff);
        EXPECT_EQ(StepVelocityY(creature) > 1.0f, takesOff);
    }
}

// Touching the step sets juump in both rounds. Only with apply_jumping_inMotor on does the motor
// act on it and lift the creature to the top at 1.5; otherwise the flag stays set and inputJump
// stays false.
TEST(CharacterMotor, ACreatureClimbsAStepOnlyWhenItsMotorTakesTheRequest) {
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply);
        MovementWorld world;
        world.Floor();
        // At speed 2, the 120 steps cover at most 4.8 units, so the creature cannot walk off the
        // far end at 8.5.
        world.Fill({2, 1, -3}, {8, 1, 3}, &world.stone);
        CharacterCollider& creature = world.AddCreature({0.0f, 0.5f, 0.0f});
        creature.motor->moveSpeed = 2.0f;
        creature.motor->apply_jumping_inMotor = apply;
        creature.motor->inputMoveDirection = {1.0f, 0.0f, 0.0f};
        world.Steps(120);
        EXPECT_EQ(creature.transform().Position().y > 1.49f, apply);
        if (!apply) {
            EXPECT_TRUE(creature.motor->juump);   // kept for later
            EXPECT_FALSE(creature.motor->inputJump);
        }
    }
}

TEST(CharacterMotor, FallingSpeedIsCappedOnLandAndInWater) {
    MovementWorld world;
    world.Floor();
    world.Fill({20, 0, -3}, {26, 40, 3}, &world.water);
    CharacterCollider& creature = world.AddCreature({0.0f, 40.0f, 0.0f});
    PlayerParts swimmer = world.AddPlayer({23.0f, 38.0f, 0.0f});
    float fastestOnLand = 0.0f, fastestInWater = 0.0f;
    // Three seconds at 5 per second is at most 15 units, so the creature starting at 40 is still
    // falling. The swimmer sinks at most 12 from 38 and stays inside the water column, so neither
    // top speed is cut short by a landing.
    for (int step = 0; step < 150; ++step) {
        world.Steps(1);
        fastestOnLand = std::max(fastestOnLand, -StepVelocityY(creature));
        fastestInWater = std::max(fastestInWater, -StepVelocityY(swimmer.collider));
        ASSERT_TRUE(swimmer.waterMotor.enabled);
    }
    EXPECT_NEAR(fastestOnLand, 5.0f, 1e-3f);
    EXPECT_NEAR(fastestInWater, 4.0f, 1e-3f);
}

TEST(CharacterMotorSwimming, EmersionRaisesSpeedByFifteenPerSecondUpToFour) {
    MovementWorld world;
    world.Fill({-3, 0, -3}, {3, 40, 3}, &world.water);
    PlayerParts swimmer = world.AddPlayer({0.0f, 10.0f, 0.0f});
    world.input.PressButton(0, "Jump");
    float previous = 0.0f;
    for (int step = 0; step < 30; ++step) {
        world.Steps(1);
        ASSERT_TRUE(swimmer.waterMotor.enabled);
        const float v = StepVelocityY(swimmer.collider);
        if (step > 0) {
            // Holding the button adds 15 * 0.02 = 0.3 per step until the cap of 4. The first step
            // is left out because it has no earlier speed to compare with.
            EXPECT_NEAR(v, std::min(previous + 0.3f, 4.0f), 1e-3f) << step;
        }
        previous = v;
    }
    EXPECT_NEAR(previous, 4.0f, 1e-3f);
}

TEST(CharacterMotorSwimming, StickSpeedIsReachedInOneStep) {
    MovementWorld world;
    world.Fill({-3, 0, -3}, {30, 40, 3}, &world.water);
    PlayerParts swimmer = world.AddPlayer({0.0f, 10.0f, 0.0f});
    world.input.SetAxis(0, "Horizontal", 1.0f);
    world.Steps(3);   // the controller writes, the motor follows in the same step
    // The displacement belongs to the third step alone, so the speed is not averaged with the
    // start.
    EXPECT_NEAR(swimmer.collider.deltaPosition.x / Time::stepTime, 5.0f, 1e-3f);
}
