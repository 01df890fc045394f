// The player's on-screen controls as motor inputs, every physics step: the jump request with its
// 0.2 s grace, the automatic step-up jump, the stick direction turned into the player's facing,
// and the switch between the land and the water motor (exactly one of them is enabled).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

#include <optional>
#include "state/SceneState.h"

class CharacterCollider;
class CharacterMotor;
class CharacterMotorSwimming;
class Map;
class ParameterAnimator;

namespace engine {
class SceneObject;
}

class CharacterInputController : public engine::Component {
public:
    engine::Ref<CharacterCollider> character;
    engine::Ref<CharacterMotor> motor;
    engine::Ref<CharacterMotorSwimming> waterMotor;
    engine::Ref<Map> map;                          // the scene's world, found at creation
    float jumpPressedTime = -100.0f;
    static inline bool& auto_jump = SceneState::current.auto_jump;   // raised by a block contact while pushing the stick
    engine::Ref<engine::SceneObject> player_anim;  // carries the player's animator
    engine::Ref<ParameterAnimator> anim;           // its "Player": 1 walking, -1 standing
    bool enable_autoJump = true;

    static constexpr int kTargetFrameRate = 60;   // asked of the engine at creation
    static constexpr float kJumpBuffer = 0.2f;
    static constexpr float kWaterTestHeight = 0.2f;   // of the body's height, from the feet

    void OnCreate() override;
    void OnActivated() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

    bool IsInWater() const;
    void SetAutoJump(bool enable) { enable_autoJump = enable; }

private:
    // A frame can pass without a physics step (frames shorter than the step): a press of "Jump"
    // in such a frame is kept for the next step instead of being lost (not while paused).
    bool jumpPressWaiting = false;
    std::optional<bool> wasInWater_;   // none before the first step: the start is no splash
    int lastStepFrame = -1;

    bool JumpWentDown();
    void UpdateJumpRequest(float now);
    engine::Vector3 ReadStick();
    void SetPlayerAnimation(int value);
};
