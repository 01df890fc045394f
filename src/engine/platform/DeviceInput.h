// Turns SDL events into the input layer's names, so the game reads only axes, buttons and keys.
// Which keys, pointer motions, on-screen controls and controller sticks and buttons feed which of
// the game's axes and buttons is the installed InputConfig's bindings; what stays here is how each
// device is read:
//   keyboard: every mapped key (letters, digits, arrows, Escape, Space, ...) -> its Key, and the
//             bound axis pushes and buttons of that key
//   mouse:    motion feeds the bound mouse axes while the pointer is locked; left / right /
//             middle button -> pointer buttons 0 / 1 / 2; position -> pointer (origin bottom-left),
//             the screen centre while the pointer is locked (a touch keeps its own position)
//   touch (and the mouse while the pointer is free): the on-screen controls of TouchControls,
//             while they are shown: a press in the left third holds the virtual joystick, a press
//             in the rest drags the look, the round button at the bottom right is the bound touch
//             button (the shown widget's layout says which axes and button); the input stack
//             says whose press it is, so presses on GUI widgets and modal screens are left to
//             them. Every touch is also pointer button 0 at its position.
//   game controller: the sticks (with a dead zone) and the buttons, as bound
// Call BeginFrame, then Handle for each event of the frame, then EndFrame (which routes them).
#pragma once

#include "engine/input/InputConfig.h"
#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeviceInput {
public:
    void BeginFrame();
    void Handle(const SDL_Event& event);
    void EndFrame();

    // Screen pixels per window point: SDL reports the mouse in points, and a window drawn at a
    // high-density display's pixels (a phone's browser, a retina screen) has several per point.
    float pointScale = 1.0f;
    float mouseSensitivity = 0.1f;      // axis units per point of locked mouse motion
    float touchLookSensitivity = 0.15f; // axis units per pixel dragged on the look area
    bool joystickActive() const { return joystickFinger_ != kNoFinger; }

    static Key ToKey(SDL_Keycode code);   // Key::None for keys the game does not know
    static std::optional<PadButton> ToPadButton(Uint8 button);

private:
    enum class Role { None, Joystick, Look, Jump };
    void PointerDown(long finger, Vector2 topLeft);
    void PointerMoved(long finger, Vector2 topLeft, Vector2 delta);
    void PointerUp(long finger);
    void OnKey(const SDL_KeyboardEvent& key, bool down);
    void OnPadButton(Uint8 button, bool down);
    void FeedAxes();
    void Add(const std::string& axis, float value, bool heldWithinOne);
    std::size_t PushOf(std::size_t binding) const;   // the first binding pushing the same way
    static Vector2 TouchPixels(const SDL_TouchFingerEvent& finger);

    static constexpr long kNoFinger = -1;
    static constexpr long kMouseFinger = -2;   // the free mouse acts as one more finger
    std::vector<char> pushHeld_;   // by key binding: its push is held (kept on the first of a push)
    struct AxisSum {
        std::string_view axis;
        float value;
        bool heldWithinOne;
    };
    std::vector<AxisSum> sums_;    // this frame's axis values, summed over the devices
    Vector2 mouseDelta_{0.0f}, lookDelta_{0.0f};
    long joystickFinger_ = kNoFinger, lookFinger_ = kNoFinger, jumpFinger_ = kNoFinger;
    std::string jumpButton_;   // what the jump finger pressed
    int touches_ = 0;
    Vector2 joystickCentre_{0.0f}, joystickKnob_{0.0f};
    Vector2 sticks_[2] = {Vector2{0.0f}, Vector2{0.0f}};   // by PadStick
};

}  // namespace engine
