// Turns SDL events into the input layer's names, so the game reads only axes, buttons and keys:
//   keyboard: WASD or arrows -> "Horizontal" / "Vertical"; Space -> "Jump"; G -> "Glimball";
//             every mapped key (E, Escape, slash, letters, digits) -> its Key
//   mouse:    motion -> "Mouse X" / "Mouse Y" while the pointer is locked; left / right / middle
//             button -> pointer buttons 0 / 1 / 2; position -> pointer (origin bottom-left),
//             the screen centre while the pointer is locked (a touch keeps its own position)
//   touch (and the mouse while the pointer is free): the on-screen controls of TouchControls,
//             while they are shown: a press in the left third starts the virtual joystick
//             ("Horizontal" / "Vertical"), a press in the rest drags the look ("Mouse X" /
//             "Mouse Y"), the round button at the bottom right is "Jump"; presses on GUI widgets
//             are left to the GUI. Every touch is also pointer button 0 at its position.
//   game controller: left stick moves, right stick looks, A jumps, X throws ("Glimball")
// Call BeginFrame, then Handle for each event of the frame, then EndFrame.
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

#include <SDL2/SDL.h>

#include <functional>

namespace engine {

class DeviceInput {
public:
    void BeginFrame();
    void Handle(const SDL_Event& event);
    void EndFrame();

    // Where GUI widgets are (pixels from the top-left): presses there do not steer.
    std::function<bool(Vector2)> isOverWidget;
    // Whether the on-screen controls are shown; unset means always (tests).
    std::function<bool()> controlsShown;

    float mouseSensitivity = 0.1f;      // axis units per pixel of locked mouse motion
    float touchLookSensitivity = 0.15f; // axis units per pixel dragged on the look area
    bool joystickActive() const { return joystickFinger_ != kNoFinger; }

    static Key ToKey(SDL_Keycode code);   // Key::None for keys the game does not know

private:
    enum class Role { None, Joystick, Look, Jump };
    void PointerDown(long finger, Vector2 topLeft);
    void PointerMoved(long finger, Vector2 topLeft, Vector2 delta);
    void PointerUp(long finger);
    void OnKey(const SDL_KeyboardEvent& key, bool down);
    void UpdateMoveAxes();
    static Vector2 TouchPixels(const SDL_TouchFingerEvent& finger);

    static constexpr long kNoFinger = -1;
    static constexpr long kMouseFinger = -2;   // the free mouse acts as one more finger
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    Vector2 mouseDelta_{0.0f}, lookDelta_{0.0f};
    long joystickFinger_ = kNoFinger, lookFinger_ = kNoFinger, jumpFinger_ = kNoFinger;
    int touches_ = 0;
    Vector2 joystickCentre_{0.0f}, joystickKnob_{0.0f};
    Vector2 stickMove_{0.0f}, stickLook_{0.0f};
};

}  // namespace engine
