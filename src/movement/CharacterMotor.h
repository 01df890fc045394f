// Walking, falling and jumping on land. Every physics step the last step's actual displacement
// becomes the velocity, so whatever the collider stopped (a wall, the floor) is already gone from
// it; input, gravity and jumping change it, and the collider carries out the result.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "movement/BodySounds.h"

class CharacterCollider;

class CharacterMotor : public engine::Component {
public:
    engine::Ref<CharacterCollider> character;
    engine::Vector3 inputMoveDirection{0.0f};   // world space, length up to 1
    bool inputJump = false;
    bool holdingInputJump = false;
    bool explosion = false;                     // the high jump
    float moveSpeed = 6.0f;
    float maxGroundAcceleration = 20.0f;
    float maxAirAcceleration = 10.0f;
    float gravity = 20.0f;
    float maxFallSpeed = 5.0f;
    bool apply_jumping_inMotor = false;         // turns `juump` requests into jumps itself
    float jumpPressedTime = -100.0f;
    float baseHeight = 1.0f;
    float extraHeight = 1.4f;                   // gained on top while the button is held
    bool jumping = false;
    float jumpStartTime = 0.0f;
    float start_base_Height = 1.0f;
    float start_extra_Height = 1.4f;
    bool juump = false;                         // step-up request from a block contact

    void OnCreate() override;
    void OnPhysicsStep() override;

    bool IsGrounded() const;
    float GetMaxAcceleration(bool grounded) const;
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;

    void JUMP();
    void ApplyMoving(engine::Vector3& velocity) const;
    void ApplyGravity(engine::Vector3& velocity) const;
    void ApplyJumping(engine::Vector3& velocity, bool explosion);

    static constexpr float kJumpBuffer = 0.2f;   // a request this old still takes off on landing

private:
    BodySounds sounds_;   // the player's footsteps and landings
};
