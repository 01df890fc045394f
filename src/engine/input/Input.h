// The virtual-controls layer as the game reads it: named axes and buttons, keys, pointer buttons
// and the pointer position. The game never sees a device; keyboard, mouse, touch controls and the
// scripted feed of tests all arrive through InputFeed. "Pressed" and "Released" mean "in this
// frame".
//
// The axis and button names are the game's, installed with InputConfig::Install. Any other name
// reads 0 / false and is reported once on the debug log.
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

#include <string_view>

namespace engine {

class Input {
public:
    static float Axis(std::string_view name);
    static bool ButtonHeld(std::string_view name);       // held
    static bool ButtonPressed(std::string_view name);    // went down this frame
    static bool ButtonReleased(std::string_view name);   // went up this frame

    static bool Held(Key key);
    static bool Pressed(Key key);
    static bool Released(Key key);

    // Pointer buttons: 0 primary, 1 secondary, 2 middle. A tap shorter than a frame reads both
    // down and up in the same frame.
    static bool MouseHeld(int button);
    static bool MousePressed(int button);
    static bool MouseReleased(int button);

    static Vector3 pointer();   // pixels from the bottom-left corner of the window, z = 0
    // The pointer is a finger on a touch screen: its presses work the on-screen controls and
    // windows, while the world is worked by the on-screen buttons.
    static bool PointerIsTouch();

    // Written by the input stack (InputStack::DecidePointer), read by the window each frame.
    static inline bool cursorVisible = true;
    static inline bool cursorLocked = false;   // held at the window centre, hidden from the desktop
};

}  // namespace engine
