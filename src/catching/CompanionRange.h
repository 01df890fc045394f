// The player's own range on a child of the player: a companion standing in it is close and waits,
// one that leaves it follows again. It tells the player's catch flow, which keeps that flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerAI;

class CompanionRange : public engine::Component {
public:
    static constexpr float kRadius = 2.5f;
    engine::Ref<PlayerAI> flow;
    void OnVolumeStay(engine::Collider& other) override;
    void OnVolumeLeft(engine::Collider& other) override;
};
