/*
 * Swims the character one physics step at a time: last displacement to velocity, steering, sinking
 * or rising, then back to the collider as a displacement.
 */
#include "movement/CharacterMotorSwimming.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "movement/CharacterCollider.h"

#include <algorithm>

using engine::Vector3;

void CharacterMotorSwimming::OnCreate() { character = Get<CharacterCollider>(); }

void CharacterMotorSwimming::OnPhysicsStep() {
    if (!character) return;
    const float dt = engine::Time::stepTime;
    Vector3 velocity = character->deltaPosition / dt;

    const Vector3 change = inputMoveDirection * moveSpeed - Vector3(velocity.x, 0.0f, velocity.z);
    // From rest the full speed of 5 is reached in one step, and even a reversal from 5 to -5 is a
    // change of 10, which still fits the limit.
    velocity += engine::Maths::ClampMagnitude(change, maxAcceleration);

    velocity.y = std::max(velocity.y - gravity * dt, -maxFallSpeed);   // water holds no ground
    if (inputEmersion) velocity.y = std::min(velocity.y + kEmersionAcceleration * dt, kMaxRiseSpeed);

    character->Move(velocity * dt);
}
