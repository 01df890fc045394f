// A trigger volume that takes the player into the game scene: when a collider tagged "Player"
// enters it, "models" is loaded (afresh, when it is the scene already running). Its object needs
// a trigger collider.
#pragma once

#include "engine/core/Component.h"

class lOAD : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider& other) override;
};
