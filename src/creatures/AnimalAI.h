// A wild creature: it wanders on a heading that changes every 6 seconds, stops and watches the
// player who comes within its encounter range (showing its info panel: portrait, catch odds and
// stage icon), stands still while it is being caught and shrinks into the ball when the catch
// succeeds. Nobody seeing it for long (100 s, then checked every 10 s) or a fall below height 49
// removes it, and its species may spawn again.
#pragma once

#include <string>
#include <string_view>

#include "creatures/CatchLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"

class CharacterMotor;
class SpawnController;
class TeloLookAt;
class Visible;

namespace engine {
class Animator;
class Collider;
class MeshDrawer;
class SceneObject;
class Transform;
}  // namespace engine

enum class lifeTime { catching = 0, exploring = 1, lookAtPlayer = 2 };

class AnimalAI : public engine::Component {
public:
    static constexpr std::string_view player_st = "Player";
    // The engine's animator knows its parameters by name; this is the one the creature sets.
    static constexpr std::string_view hash_okolo = "Okolo";
    static constexpr float kMoveSpeed = 2.0f;
    static constexpr float kHeadingSeconds = 6.0f;
    static constexpr float kFirstLifeSeconds = 100.0f;
    static constexpr float kLifeCheckSeconds = 10.0f;
    static constexpr int kHeightCheckFrames = 60;
    static constexpr float kLowestY = 49.0f;
    static constexpr engine::Vector2 kStageIconSize{200.0f, 200.0f};
    static constexpr engine::Vector3 kStageIconPosition{275.0f, 75.0f, 0.0f};
    static constexpr int kMostRotateSteps = 360;   // one full turn

    engine::Ref<CharacterMotor> motor;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> player;
    engine::Ref<CreatureBag> bag;
    engine::Ref<SpawnController> sc;
    engine::Ref<engine::SceneObject> info;
    std::string nameQuibbet;
    engine::Sprite portrait;
    bool evolve = false;
    bool superEvolve = false;
    float randomAngle = 0.0f;
    engine::Ref<Visible> cr_;
    lifeTime lT = lifeTime::exploring;
    engine::Ref<engine::Transform> cam_lose;
    engine::Ref<TeloLookAt> lkat;
    engine::Ref<engine::MeshDrawer> map_canvas_img;   // the minimap marker
    engine::Ref<engine::SceneObject> map_canvas;      // what holds the marker

    void OnFirstFrame() override;   // the set-up "at start"
    void OnFrame() override;        // behaviour step, then the marker step
    void OnRemoved() override;

    void StartCatching();
    void StopCatching();
    engine::Routine scaleTR(engine::Ref<engine::SceneObject> balls, engine::Ref<engine::SceneObject> camera);
    void Catched(engine::SceneObject* balls, engine::SceneObject* camera);
    bool IsVisible(engine::Sprite* sprite) const;
    void DestroyQuibbet();
    void SetActive_Deactive(bool on);
    const engine::Sprite& GetEvolveSprite() const;
    void Move(engine::Vector3 dir);

    // The encounter range (EncounterVolume) reports the player coming and going.
    void EncounterEntered(engine::Collider& other);
    void EncounterLeft(engine::Collider& other);

    void Povedenie();
    void MarkerStep();
    engine::Routine change_dir();
    engine::Routine life_TIME();
    engine::Routine rotate();
    int rotateSteps() const { return rotateSteps_; }

    // The panel's portrait image and odds text, by the layout the panel is built to.
    engine::SceneObject* PortraitObject() const;
    engine::SceneObject* OddsObject() const;

private:
    CatchFlow* Flow() const;   // the player's catch flow, when there is one
    void ShowInfo(bool shown);

    engine::Material markerMaterial_{engine::ShaderKind::Unlit};
    bool gone_ = false;        // despawned: told the spawner once
    int rotateSteps_ = 0;
};
