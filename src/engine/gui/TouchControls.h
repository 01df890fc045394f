// The on-screen controls of a phone player, worked by a finger or by the free mouse alike: a
// virtual joystick anywhere on the left third of the screen, a look-drag area on the rest, and a
// round jump button at the bottom right (fed to the button the game binds to it). The window's
// device layer steers only while a TouchControls widget is shown, so the scene puts one in its
// controls canvas and the loading screen or a menu leaves presses to the other widgets. While shown,
// the widget draws the jump button and the joystick: at rest at the bottom left, or where it is
// held; where they are is written here by the device layer.
#pragma once

#include "engine/gui/Widget.h"

namespace engine {

// Where the controls are held right now, in pixels from the top-left.
struct TouchPad {
    bool joystickHeld = false;
    Vector2 centre{0.0f}, knob{0.0f};
    bool jumpHeld = false;
    // The free mouse's last press went to the jump button or the joystick: that click works the
    // controls, as a finger would, and is not a click that takes the pointer into the world.
    bool mouseOnControls = false;
};

class TouchControls : public Widget {
public:
    TouchControls();
    ~TouchControls() override;

    static bool shown();             // an enabled TouchControls on an active object exists
    static Rect JumpButtonRect();    // pixels from the top-left, for the current screen size
    static constexpr float kJoystickRadius = 90.0f;   // reference pixels of drag for a full push
    static float JoystickRadiusPixels();
    static Vector2 JoystickRestCentre();   // where the joystick is drawn while no one holds it

    static inline TouchPad pad;   // written by the device layer
};

}  // namespace engine
