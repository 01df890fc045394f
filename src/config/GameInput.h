// The game's controls: the names its code reads the axes and buttons by, and which keys, mouse,
// on-screen controls and controller sticks and buttons feed each. The engine knows none of them
// until Install hands it this configuration, at start and in every test that plays input by name.
#pragma once

#include "engine/input/InputConfig.h"

#include <string>
#include <vector>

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

    // Keys the game reads as keys, not through an axis or a button of the bindings.
    static constexpr engine::Key kPauseKey = engine::Key::Escape;   // also closes, skips: the topmost screen's
    static constexpr engine::Key kFreeMouseKey = engine::Key::Tab;
    static constexpr engine::Key kBagKey = engine::Key::B;
    static constexpr engine::Key kPickerKey = engine::Key::E;
    static constexpr engine::Key kMapKey = engine::Key::M;
    static constexpr engine::Key kCatchKey = engine::Key::Slash;
    static constexpr engine::Key kConfirmKey = engine::Key::Return;   // in the bag, the menu, a finished video

    static engine::InputConfig Config();
    static void Install();   // Config() into the engine

    // What every key and the mouse do, for --help and the README: one line each. `keys` are the
    // keys of the line (none for the mouse, F2 and the menu's hidden keys, which `label` names).
    struct KeyHelp {
        std::vector<engine::Key> keys;
        std::string label;   // shown instead of the keys' names when set
        std::string what;
    };
    static std::vector<KeyHelp> Keys();
    static std::string KeysText();   // the KEYS section of --help
};
