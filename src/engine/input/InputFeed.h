// The device side of the input layer: whatever reads the keyboard, mouse, touch controls or a test
// script pushes into the layer through these calls, once per frame, before the game's updates:
// BeginFrame, the frame's events, EndFrame.
//
// Axes keep their value until set again, so a device that reports deltas (a mouse turning the
// view) sets them every frame, to 0 when nothing moved.
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

#include <string_view>

namespace engine {

class InputFeed {
public:
    static void BeginFrame();   // forgets last frame's downs and ups; held state stays
    // The frame's events are all in: the input stack routes them (InputStack::Route).
    static void EndFrame();
    static void Reset();        // everything released, axes 0, pointer at the origin, cursor shown

    static void SetAxis(std::string_view name, float value);
    static void PressButton(std::string_view name);
    static void ReleaseButton(std::string_view name);
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    static void PressMouseButton(int button);
    static void ReleaseMouseButton(int button);
    static void MovePointer(Vector2 pixelsFromBottomLeft);
    static void SetPointerIsTouch(bool touch);   // whether the pointer's presses come from a finger
};

}  // namespace engine
