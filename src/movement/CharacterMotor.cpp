/*
 * Runs a land character's physics step as a chain over one velocity: steering, gravity, jumping,
 * then the collider's Move. Jumping comes last because take-off replaces the vertical speed
 * gravity has just set. The ground contact comes from the previous Move, so the whole chain sees
 * the same answer. The player's jump flags are set from outside, while other characters fill
 * theirs in JUMP.
 */
#include "movement/CharacterMotor.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "config/GameSounds.h"
#include "movement/CharacterCollider.h"

#include <algorithm>
#include <cmath>

using engine::Time;
using engine::Vector3;

void CharacterMotor::OnCreate() {
    character = Get<CharacterCollider>();
    // ApplyJumping rewrites both heights from these copies every step, so a later change to
    // baseHeight or extraHeight alone does not last.
    start_base_Height = baseHeight;
    start_extra_Height = extraHeight;
}

void CharacterMotor::OnPhysicsStep() {
    if (!character) return;
    if (!character->IsPlayer) JUMP();
    const float dt = Time::stepTime;
    Vector3 velocity = character->deltaPosition / dt;
    ApplyMoving(velocity);
    ApplyGravity(velocity);
    ApplyJumping(velocity, explosion);
    // Read before Move, which clears the ground normal. The speed passed on below is likewise the
    // one before the collider stopped the fall.
    const bool groundedBefore = IsGrounded();
    character->Move(velocity * dt);
    if (character->IsPlayer) sounds_.Moved(*character, groundedBefore, -velocity.y);
}

bool CharacterMotor::IsGrounded() const { return character && character->groundNormal.y > 0.0f; }

float CharacterMotor::GetMaxAcceleration(bool grounded) const {
    return grounded ? maxGroundAcceleration : maxAirAcceleration;
}

float CharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
    // Height 1 under gravity 20 needs sqrt(40), about 6.3 units per second.
    return std::sqrt(2.0f * targetJumpHeight * gravity);
}

void CharacterMotor::JUMP() {
    if (apply_jumping_inMotor) {
        if (juump) {
            jumpPressedTime = Time::fixedTime;
            juump = false;
        } else {
            jumpPressedTime = -100.0f;
        }
    }
    inputJump = Time::fixedTime - jumpPressedTime <= kJumpBuffer;
    // The player's jump button: a creature jumps higher while the player holds it.
    holdingInputJump = engine::Input::ButtonHeld("Jump");
}

void CharacterMotor::ApplyMoving(Vector3& velocity) const {
    const Vector3 target = inputMoveDirection * moveSpeed;
    const Vector3 change = target - Vector3(velocity.x, 0.0f, velocity.z);
    // With a 0.02 s step the ground limit is 0.4 per step, so reaching speed 6 from rest takes 15
    // steps. Stopping obeys the same limit.
    const float limit = GetMaxAcceleration(IsGrounded()) * Time::stepTime;
    velocity += engine::Maths::ClampMagnitude(change, limit);
}

void CharacterMotor::ApplyGravity(Vector3& velocity) const {
    velocity.y = std::max(velocity.y - gravity * Time::stepTime, -maxFallSpeed);
    // A push out of a block can leave upward speed, which is dropped here. The small downward
    // speed stays on purpose: the collider finds ground only in a move that goes down.
    if (IsGrounded()) velocity.y = std::min(velocity.y, 0.0f);
}

void CharacterMotor::ApplyJumping(Vector3& velocity, bool highJump) {
    if (highJump) {
        baseHeight = 3.0f;
        extraHeight = 3.5f;
    } else {
        baseHeight = start_base_Height;
        extraHeight = start_extra_Height;
    }
    const bool grounded = IsGrounded();
    if (grounded && !jumping && inputJump) {
        jumping = true;
        jumpStartTime = Time::fixedTime;
        velocity.y = 0.0f;
        velocity.y += CalculateJumpVerticalSpeed(baseHeight);
        if (character->IsPlayer) GameSounds::Play(SoundEvent::Jump, transform().Position());
        // Leaves early because grounded still describes the last move and would clear jumping at
        // once below.
        return;
    }
    // Holding the button cancels gravity for a while, so the take-off speed lasts longer.
    if (jumping && holdingInputJump &&
        Time::fixedTime < jumpStartTime + extraHeight / CalculateJumpVerticalSpeed(baseHeight)) {
        // Gives back what ApplyGravity took this step. With the default heights this lasts 1.4 /
        // 6.3, about 0.22 s.
        velocity.y += gravity * Time::stepTime;
    }
    if (grounded || velocity.y <= 0.0f) jumping = false;
}
