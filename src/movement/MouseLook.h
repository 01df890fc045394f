// Turns its object with the look axes (touch drags): yaw on the player's body, pitch on its camera,
// or both. Pitch is held between straight down and straight up; the turn eases toward the target
// so a jerky drag still looks smooth. While the map view is open, or the game is paused, the view
// stays still.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

class MouseLook : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, X_AND_Y = 2 };   // X drives pitch only, Y yaw only

    Axis axis = Axis::X_AND_Y;
    float sensitivity = 5.0f;
    float minimumY = -90.0f;
    float maximumY = 90.0f;
    engine::Vector2 angles{0.0f};   // x = pitch, y = yaw, degrees

    static constexpr float kEasePerSecond = 25.0f;

    void OnCreate() override;
    void OnFrame() override;
};
