// The game's controls: the names its code reads the axes and buttons by, and which keys, mouse,
// on-screen controls and controller sticks and buttons feed each. The engine knows none of them
// until Install hands it this configuration, at start and in every test that plays input by name.
#pragma once

#include "engine/input/InputConfig.h"

class GameInput {
public:
    // Walking: right and forward, each within [-1, 1].
    static constexpr const char* kHorizontal = "Horizontal";
    static constexpr const char* kVertical = "Vertical";
    // Turning the view: how far it turned this frame.
    static constexpr const char* kMouseX = "Mouse X";
    static constexpr const char* kMouseY = "Mouse Y";
    // Moving the map view.
    static constexpr const char* kHorizontalMap = "HorizontalMap";
    static constexpr const char* kVerticalMap = "VerticalMap";
    // The on-screen controls of the map view (a TouchControls widget's layout).
    static constexpr const char* kMapLayout = "Map";

    static constexpr const char* kJump = "Jump";
    static constexpr const char* kGlimball = "Glimball";   // throws a ball

    static engine::InputConfig Config();
    static void Install();   // Config() into the engine
};
