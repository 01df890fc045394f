// The quiet sound under the game, heard where the player's eyes are: wind, stronger up high;
// running water, louder the nearer the nearest water cell (all of it with the head under water);
// birds under the open sky. The world has no night, so the birds sing wherever the sky is open.
// The levels are looked at a few times a second; the ambient volume turns the whole bed down.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

class Map;

class AmbientBed : public engine::Component {
public:
    static constexpr int kFramesBetweenLooks = 15;
    static constexpr int kWaterReach = 8;   // cells: nearer water is heard
    static constexpr float kCalmHeight = 50.0f, kWindyHeight = 100.0f;

    engine::Ref<Map> map;   // set by the scene wiring

    void OnFrame() override;
    void OnRemoved() override;   // the bed falls silent with the scene

    struct Levels {
        float wind = 0.0f, water = 0.0f, birds = 0.0f;
    };
    static Levels At(const Map& map, engine::Vector3 eye);

private:
    int frames_ = 0;
};
