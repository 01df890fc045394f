// Ball pickups. `ColliderBalls` on the player collects ball packs ("BallsPack", 3 balls each);
// `Balls` on a pickup pays 5 balls to a collider tagged "Hand"; `BallsLiving` on a pack removes it
// after 50 seconds of game time (it stands still while paused). Each pack or pickup pays once: it
// is destroyed in the same event that pays.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Bag;

class ColliderBalls : public engine::Component {
public:
    static constexpr std::string_view kPackTag = "BallsPack";
    static constexpr int kPerPack = 3;
    engine::Ref<Bag> bag;
    void OnVolumeEntered(engine::Collider& other) override;
};

class Balls : public engine::Component {
public:
    static constexpr std::string_view kHandTag = "Hand";
    static constexpr int kPerPickup = 5;
    void OnVolumeEntered(engine::Collider& other) override;
};

class BallsLiving : public engine::Component {
public:
    static constexpr float kLifeSeconds = 50.0f;
    void OnCreate() override;

private:
    engine::Routine Life();
};
