// A figure that walks after the player on its own level and stops while the player stands inside
// its trigger volume, turning toward the player every 20 frames.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class ParameterAnimator;

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class TestMove : public engine::Component {
public:
    static constexpr float kSpeed = 5.0f;
    static constexpr int kTurnEveryFrames = 20;

    engine::Ref<engine::SceneObject> player;   // the object tagged "Player"
    bool out_trigger = false;                // true while the player is inside the volume
    engine::Vector3 player_targ{0.0f};
    engine::Ref<ParameterAnimator> anima;

    void OnCreate() override;
    void OnFrame() override;
    void OnVolumeStay(engine::Collider& other) override;
    void OnVolumeLeft(engine::Collider& other) override;

    // What the trigger volume reports about another object: staying inside, or leaving. Only the
    // player counts. The two volume hooks above forward here.
    void PlayerTriggerStay(const engine::SceneObject& other);
    void PlayerTriggerExit(const engine::SceneObject& other);
};
