// The catching ball under a creature's catching viewpoint. Shown by a throw, it rests at its place
// in front of the view, counts its 2 seconds of life (scaled time) and hides itself after them; hidden,
// its body sleeps. When it meets the creature it was thrown at, the capture rule decides.
#pragma once

#include <array>

#include "creatures/CatchLinks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class AnimalAI;

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

class BallCatching : public engine::Component, public CatchTarget {
public:
    static constexpr float kLifeSeconds = 2.0f;

    engine::Ref<engine::Rigidbody> rg;
    float time_live = 0.0f;
    bool enabl = false;
    const engine::Vector3 start_pos{0.0f, -0.279f, 0.794f};
    engine::Ref<AnimalAI> aAiCheck;

    void OnCreate() override;
    void OnActivated() override;
    void OnFrame() override;
    void OnDeactivated() override;
    void OnVolumeEntered(engine::Collider& other) override;

    // [0] the catching viewpoint (the ball's parent), [1] the catching camera of this catch,
    // [2] the idle ball; the target creature goes back to wandering.
    std::array<engine::SceneObject*, 3> GetStopGS();

    void SetTarget(AnimalAI* bot) override;

    bool capturing() const { return capturing_; }

private:
    bool capturing_ = false;   // the capture has started: a second touch does not start another
};
