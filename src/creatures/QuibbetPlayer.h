// The companion: a caught creature summoned from the bag. It grows out of nothing (0.64 a second),
// follows the player on foot straight ahead, correcting its heading every 30 frames, stands and
// faces the player while it is close, is put back next to the player when it falls more than 30
// blocks behind, and shrinks away in about 0.89 s when a thrown world ball ("ZindleBall") hits it
// once it is fully grown. At most one exists: SceneState's quibbet_player points at it.
#pragma once

#include <string>
#include <string_view>

#include "creatures/CatchLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "state/SceneState.h"

class CharacterMotor;
class Map;

namespace engine {
class Animator;
class Collider;
}  // namespace engine

class QuibbetPlayer : public engine::Component {
public:
    static constexpr std::string_view ball = "ZindleBall";
    static constexpr std::string_view hash_okolo = "Okolo";
    static constexpr float kGrowPerSecond = 0.8f * 0.8f;
    static constexpr float kShrinkPerSecond = 0.9f;   // of the size it had when hit
    static constexpr int kCheckFrames = 30;
    static constexpr float kTeleportDistance = 30.0f;
    static constexpr float kTeleportRadius = 3.0f;
    static constexpr float kAboveTop = 0.5f;
    static constexpr float kStepSeconds = 0.01f;

    engine::Ref<engine::SceneObject> player;
    engine::Vector3 vc_player{0.0f};
    engine::Ref<CharacterMotor> motor;
    static inline bool& okolo_player = SceneState::current.okolo_player;
    engine::Ref<engine::Animator> anima_;
    engine::Ref<engine::SceneObject> aura_destro;
    engine::Ref<CreatureBag> bag;
    float start_scale_ = 1.0f;
    bool quibbet_Is_ready = false;
    engine::Ref<Map> map;
    std::string Name;

    void OnFirstFrame() override;   // the start
    void OnFrame() override;
    void OnDeactivated() override;
    void OnRemoved() override;
    void OnVolumeEntered(engine::Collider& other) override;

    void TargetMove_Player();
    void Teleport();
    void Move(engine::Vector3 dir);
    engine::Routine scale_Start();
    engine::Routine scaleTR();
    void die();
    std::string GetNameQuibbetPlayer() const { return Name; }
    void SetNameQuibbetPlayer(std::string name) { Name = std::move(name); }

    int teleports() const { return teleports_; }

private:
    void SetOkolo(bool value);
    void LookAtPlayer();
    engine::SceneObject* MakeAura();
    int teleports_ = 0;
};
