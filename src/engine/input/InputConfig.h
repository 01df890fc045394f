// What the game calls its controls and what feeds them. The input layer knows only the axis and
// button names listed here; the device layer (the window's keyboard, mouse, touch controls and game
// controller) feeds them as the bindings say. The game installs its configuration at start, and so
// does every test that reads controls by name; before that every name is unknown.
#pragma once

#include "engine/input/Key.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The buttons of a game controller, by their place on the pad.
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder,
                       RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight };
enum class PadStick { Left, Right };

// Two axes moved together by one control: x to the right, y up the screen (forward on a stick).
// An empty name is fed by nothing.
struct AxisPair {
    std::string x, y;
};

struct InputBindings {
    // While held, a key pushes its axis by `push`; keys that push the same axis the same way count
    // once. Key pushes, the on-screen joystick and the sticks bound with them add up, and an axis
    // a key or the joystick feeds is held within [-1, 1].
    struct KeyToAxis {
        Key key;
        std::string axis;
        float push;
    };
    struct KeyToButton {
        Key key;
        std::string button;
    };
    struct PadToButton {
        PadButton pad;
        std::string button;
    };
    // A pad button that acts as a key (a menu key for the player on the sofa).
    struct PadToKey {
        PadButton pad;
        Key key;
    };
    struct StickToAxes {
        PadStick stick;
        AxisPair axes;
        float scale;   // a full tilt reads this much
    };

    std::vector<KeyToAxis> keyAxes;
    std::vector<KeyToButton> keyButtons;
    AxisPair mouseMotion;    // the locked mouse's motion
    AxisPair touchJoystick;  // the on-screen joystick on the left third of the screen
    AxisPair touchLook;      // a drag on the rest of the screen
    std::string touchButton; // the round on-screen button at the bottom right, labelled with its name
    // The on-screen controls a TouchControls widget names by its layout, in place of the three
    // above (a map's own stick, say, with no look drag and no button). An empty layout name, or
    // one not listed, is the three above.
    struct TouchLayout {
        std::string name;
        AxisPair joystick;
        AxisPair look;
        std::string button;
    };
    std::vector<TouchLayout> touchLayouts;
    TouchLayout Touch(std::string_view layout) const;
    std::vector<PadToButton> padButtons;
    std::vector<PadToKey> padKeys;
    std::vector<StickToAxes> padSticks;
};

struct InputConfig {
    std::vector<std::string> axes;
    std::vector<std::string> buttons;
    InputBindings bindings;

    // Replaces the names and bindings; every axis reads 0 and every button is up afterwards.
    static void Install(InputConfig config);
    static const InputConfig& Current();
};

}  // namespace engine
