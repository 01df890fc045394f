/*
 * Turns the Jump button and the movement axes into requests that the land or the swimming motor
 * carries out. OnFrame only remembers a press; OnPhysicsStep consumes it, then reads the axes and
 * tests for water to decide which motor is enabled and receives the direction. An automatic jump
 * arrives through auto_jump, a flag in the shared scene state, and goes through the same timestamp
 * as a real press.
 */
#include "movement/CharacterInputController.h"

#include "config/GameSounds.h"
#include "engine/core/FrameRate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"
#include "movement/CharacterMotorSwimming.h"
#include "movement/ParameterAnimator.h"
#include "voxel/Map.h"

using engine::Input;
using engine::Vector3;

void CharacterInputController::OnCreate() {
    engine::FrameRate::target = kTargetFrameRate;
    enable_autoJump = true;
    anim = player_anim ? player_anim->Get<ParameterAnimator>() : nullptr;
    // The flag lives in the scene state, not in this object, so a request left there earlier would
    // make the player jump on the first step.
    auto_jump = false;
    character = Get<CharacterCollider>();
    motor = Get<CharacterMotor>();
    waterMotor = Get<CharacterMotorSwimming>();
    if (!map) map = CharacterCollider::FindSceneMap(object().scene());
}

void CharacterInputController::OnActivated() { SetPlayerAnimation(-1); }

void CharacterInputController::OnPhysicsStep() {
    if (!motor || !waterMotor) return;
    const float now = engine::Time::fixedTime;   // the clock of the physics steps
    UpdateJumpRequest(now);
    // While the button stays down the timestamp is kept: pressed at 5.00, it still asks at 5.18
    // but no longer at 5.22. The reset value of -100 is too old to pass.
    motor->inputJump = now - jumpPressedTime <= kJumpBuffer;
    motor->holdingInputJump = Input::ButtonHeld("Jump");

    const Vector3 dir = ReadStick();
    Vector3* inputMoveDirection = nullptr;
    const bool inWater = IsInWater();
    if (wasInWater_ && *wasInWater_ != inWater)
        GameSounds::Play(inWater ? SoundEvent::WaterIn : SoundEvent::WaterOut, transform().Position());
    wasInWater_ = inWater;
    if (inWater) {
        waterMotor->enabled = true;
        motor->enabled = false;
        waterMotor->inputEmersion = Input::ButtonHeld("Jump");
        inputMoveDirection = &waterMotor->inputMoveDirection;
    } else {
        waterMotor->enabled = false;
        motor->enabled = true;
        // Only the enabled motor gets the new direction; the other keeps its old one until the
        // step that enables it again.
        inputMoveDirection = &motor->inputMoveDirection;
    }
    *inputMoveDirection = transform().TransformDirection(dir);
}

void CharacterInputController::OnFrame() {
    // A press while the game is paused belongs to the pause screen, not to the next step.
    if (engine::Time::frameTime <= 0.0f) {
        jumpPressWaiting = false;
        return;
    }
    // If a step already ran in this frame, it has read the press itself; keeping it as well would
    // ask for a second jump in the next step.
    if (lastStepFrame != engine::Time::frameCount && Input::ButtonPressed("Jump")) jumpPressWaiting = true;
}

bool CharacterInputController::JumpWentDown() {
    const bool down = jumpPressWaiting || Input::ButtonPressed("Jump");
    jumpPressWaiting = false;
    lastStepFrame = engine::Time::frameCount;
    return down;
}

void CharacterInputController::UpdateJumpRequest(float now) {
    if (JumpWentDown()) {
        jumpPressedTime = now;
    } else if (auto_jump) {
        // Switched off, the request waits until automatic jumping is switched on again.
        if (enable_autoJump) {
            // With the button up, the next step resets this time unless the flag is raised again,
            // so an automatic request lasts one step.
            jumpPressedTime = now;
            auto_jump = false;
        }
    } else if (!Input::ButtonHeld("Jump")) {
        jumpPressedTime = -100.0f;   // a tap asks for a jump in its own step only
    }
}

Vector3 CharacterInputController::ReadStick() {
    const float horizontal = Input::Axis("Horizontal");
    const float vertical = Input::Axis("Vertical");
    if (horizontal == 0.0f && vertical == 0.0f) {
        SetPlayerAnimation(-1);
        return Vector3(0.0f);
    }
    SetPlayerAnimation(1);
    // A full diagonal (1, 1) has length 1.41 and becomes about (0.71, 0.71); a half push of 0.5
    // stays as it is.
    return engine::Maths::ClampMagnitude(Vector3(horizontal, 0.0f, vertical), 1.0f);   // diagonals too
}

bool CharacterInputController::IsInWater() const {
    if (!character) return false;
    const Map* world = map ? map.get() : character->map.get();
    if (!world) return false;
    // For a body 1.8 high the probe sits 0.36 above the feet: feet at 10.0 test cell 10, feet at
    // 10.3 reach 10.66 and test cell 11.
    const Vector3 p = transform().Position() + Vector3(0.0f, character->height, 0.0f) * kWaterTestHeight;
    using engine::Maths;
    return world->GetBlock(Maths::RoundToInt(p.x), Maths::RoundToInt(p.y), Maths::RoundToInt(p.z)).IsFluid();
}

void CharacterInputController::SetPlayerAnimation(int value) {
    if (anim) anim->SetInteger("Player", value);
}
