// The player on the map: a white-rimmed disc with a yellow arrow pointing where the player faces,
// lying flat high above the player so the map camera sees it over trees and creatures. It is
// switched off until the map opens, so the player's own view never shows it.
#pragma once

#include "engine/core/Scene.h"

class PlayerMarker {
public:
    static constexpr float kHeight = 6.0f;   // above the player's feet
    static constexpr float kRadius = 1.6f;

    static engine::SceneObject& Build(engine::Scene& scene, engine::Transform& player);
};
