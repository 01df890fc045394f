// The encounter range of a wild creature: a trigger ball on a child object of the creature, so the
// creature's own body collider (what a catching ball hits) does not count as the range. It hands
// its volume events to the creature's AnimalAI.
#pragma once

#include "engine/core/Component.h"

class EncounterVolume : public engine::Component {
public:
    static constexpr float kRadius = 6.0f;   // blocks

    void OnVolumeEntered(engine::Collider& other) override;
    void OnVolumeLeft(engine::Collider& other) override;
};
