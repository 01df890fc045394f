// The on-screen controls of a phone player, worked by a finger or by the free mouse alike: a
// virtual joystick anywhere on the left third of the screen, a look-drag area on the rest, and a
// round jump button at the bottom right (fed to the button the game binds to it). The window's
// device layer steers only while a TouchControls widget is shown (on, and its canvas on), so the
// scene puts one in its controls canvas and the loading screen or a menu leaves presses to the
// other widgets. A widget may name a layout of the input bindings (the map's own stick); the first
// one shown says what the joystick, the look drag and the button feed. While shown, the widget
// draws its button (when its layout has one) and the joystick: at rest at the bottom left, or where
// it is held; where they are is written here by the device layer.
//
// The shown one is the input layer of the on-screen controls: it covers its button and the
// joystick's third of the screen. A press on neither is the world's (the look drag of a finger).
#pragma once

#include "engine/gui/Widget.h"
#include "engine/input/InputLayer.h"

#include <string>
#include <string_view>

namespace engine {

// Where the controls are held right now, in pixels from the top-left.
struct TouchPad {
    bool joystickHeld = false;
    Vector2 centre{0.0f}, knob{0.0f};
    bool jumpHeld = false;
};

class TouchControls : public Widget, public InputLayer {
public:
    TouchControls();
    ~TouchControls() override;

    std::string layout;   // of InputBindings::touchLayouts; empty: the bindings' own touch controls

    static const TouchControls* Current();   // the first one shown; nothing when none is
    static bool shown() { return Current() != nullptr; }
    static std::string_view CurrentLayout();   // Current()'s layout; empty when none is shown
    static Rect JumpButtonRect();    // pixels from the top-left, for the current screen size
    static constexpr float kJoystickRadius = 90.0f;   // reference pixels of drag for a full push
    static constexpr float kJumpSide = 129.6f;        // reference pixels: 0.18 of the short side
    static float JoystickRadiusPixels();
    static float Scale();   // screen pixels per reference pixel, as a 1280 x 720 canvas
    static Vector2 JoystickRestCentre();   // where the joystick is drawn while no one holds it

    static inline TouchPad pad;   // written by the device layer

    bool LayerShown() const override { return Current() == this; }
    bool Covers(Vector2 pointer) const override;
    bool OnButton(Vector2 topLeft) const;   // the round button of its layout, when it has one
};

}  // namespace engine
