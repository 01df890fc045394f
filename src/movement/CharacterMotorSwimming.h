// Moving in water: the stick sets the speed at once, the body sinks slowly, and the jump button
// swims up. Only the player has one; its controller enables it instead of the land motor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class CharacterCollider;

class CharacterMotorSwimming : public engine::Component {
public:
    static constexpr float moveSpeed = 5.0f;
    static constexpr float maxAcceleration = 10.0f;   // per step, not per second
    static constexpr float gravity = 15.0f;
    static constexpr float maxFallSpeed = 4.0f;
    static constexpr float kEmersionAcceleration = 30.0f;
    static constexpr float kMaxRiseSpeed = 4.0f;

    engine::Ref<CharacterCollider> character;
    engine::Vector3 inputMoveDirection{0.0f};
    bool inputEmersion = false;   // swim upward

    void OnCreate() override;
    void OnPhysicsStep() override;
};
