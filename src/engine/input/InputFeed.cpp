/*
 * Turns device or script events into changes of the shared InputState. BeginFrame clears the downs
 * and ups and reopens routing, the setters change the state in between, and EndFrame has the input
 * stack route the result. An event whose name or code has no index is dropped.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/Input.h"
#include "engine/input/InputStack.h"
#include "engine/input/InputState.h"

#include <cmath>

namespace engine {

using namespace input_detail;

void InputFeed::BeginFrame() {
    InputState& state = State();
    for (Switch& s : state.buttons) s.BeginFrame();
    for (Switch& s : state.keys) s.BeginFrame();
    for (Switch& s : state.mouseButtons) s.BeginFrame();
    // Without this RouteOnce would take the new frame's events as already routed.
    state.routed = false;
}

void InputFeed::EndFrame() { RouteOnce(); }

void InputFeed::Reset() {
    ClearState();
    InputStack::Reset();
    Input::cursorVisible = true;
    Input::cursorLocked = false;
}

void InputFeed::SetAxis(std::string_view name, float value) {
    // NaN or an infinity is stored as 0, since an axis keeps its value until it is set again.
    if (auto index = AxisIndex(name)) State().axes[static_cast<std::size_t>(*index)] = std::isfinite(value) ? value : 0.0f;
}

void InputFeed::PressButton(std::string_view name) {
    if (auto index = ButtonIndex(name)) State().buttons[static_cast<std::size_t>(*index)].Press();
}

void InputFeed::ReleaseButton(std::string_view name) {
    if (auto index = ButtonIndex(name)) State().buttons[static_cast<std::size_t>(*index)].Release();
}

void InputFeed::PressKey(Key key) {
    if (auto index = KeyIndex(key)) State().keys[*index].Press();
}

void InputFeed::ReleaseKey(Key key) {
    if (auto index = KeyIndex(key)) State().keys[*index].Release();
}

void InputFeed::PressMouseButton(int button) {
    if (auto index = MouseButtonIndex(button)) State().mouseButtons[*index].Press();
}

void InputFeed::ReleaseMouseButton(int button) {
    if (auto index = MouseButtonIndex(button)) State().mouseButtons[*index].Release();
}

void InputFeed::SetPointerIsTouch(bool touch) { State().pointerIsTouch = touch; }

void InputFeed::MovePointer(Vector2 pixelsFromBottomLeft) {
    // Unlike an axis, a bad position is not zeroed: one non-finite coordinate leaves both old ones
    // in place.
    if (std::isfinite(pixelsFromBottomLeft.x) && std::isfinite(pixelsFromBottomLeft.y))
        State().pointer = pixelsFromBottomLeft;
}

}  // namespace engine
