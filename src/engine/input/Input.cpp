#include "engine/input/Input.h"

#include "engine/input/InputState.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace engine::input_detail {

void Switch::Press() {
    if (!held) down = true;   // a key held down and repeated by the device is not a new press
    held = true;
}

void Switch::Release() {
    if (held) up = true;
    held = false;
}

InputState& State() {
    static InputState state;
    return state;
}

namespace {

// A misspelt name in game code reads as "nothing pressed" forever; say so once so it is found.
void ReportUnknownOnce(std::string_view kind, std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    std::string entry = std::string(kind) + ' ' + std::string(name);
    if (reported.contains(entry)) return;
    reported.insert(entry);
    std::fprintf(stderr, "Input: unknown %.*s \"%.*s\"; it reads as not pressed / 0\n",
                 static_cast<int>(kind.size()), kind.data(), static_cast<int>(name.size()),
                 name.data());
}

template <size_t N>
std::optional<int> IndexIn(const std::array<std::string_view, N>& names, std::string_view name) {
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

}  // namespace

std::optional<int> AxisIndex(std::string_view name) {
    auto index = IndexIn(kAxisNames, name);
    if (!index) ReportUnknownOnce("axis", name);
    return index;
}

std::optional<int> ButtonIndex(std::string_view name) {
    auto index = IndexIn(kButtonNames, name);
    if (!index) ReportUnknownOnce("button", name);
    return index;
}

std::optional<int> KeyIndex(Key key) {
    int code = static_cast<int>(key);
    if (code > 0 && code < kKeyCodeCount) return code;
    ReportUnknownOnce("key code", std::to_string(code));
    return std::nullopt;
}

std::optional<int> MouseButtonIndex(int button) {
    if (button >= 0 && button < kMouseButtonCount) return button;
    ReportUnknownOnce("pointer button", std::to_string(button));
    return std::nullopt;
}

}  // namespace engine::input_detail

namespace engine {

using namespace input_detail;

float Input::GetAxis(std::string_view name) {
    auto index = AxisIndex(name);
    return index ? State().axes[*index] : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    auto index = ButtonIndex(name);
    return index && State().buttons[*index].held;
}

bool Input::GetButtonDown(std::string_view name) {
    auto index = ButtonIndex(name);
    return index && State().buttons[*index].down;
}

bool Input::GetButtonUp(std::string_view name) {
    auto index = ButtonIndex(name);
    return index && State().buttons[*index].up;
}

bool Input::GetKey(Key key) {
    auto index = KeyIndex(key);
    return index && State().keys[*index].held;
}

bool Input::GetKeyDown(Key key) {
    auto index = KeyIndex(key);
    return index && State().keys[*index].down;
}

bool Input::GetKeyUp(Key key) {
    auto index = KeyIndex(key);
    return index && State().keys[*index].up;
}

bool Input::GetMouseButton(int button) {
    auto index = MouseButtonIndex(button);
    return index && State().mouseButtons[*index].held;
}

bool Input::GetMouseButtonDown(int button) {
    auto index = MouseButtonIndex(button);
    return index && State().mouseButtons[*index].down;
}

bool Input::GetMouseButtonUp(int button) {
    auto index = MouseButtonIndex(button);
    return index && State().mouseButtons[*index].up;
}

Vector3 Input::mousePosition() {
    return {State().pointer.x, State().pointer.y, 0.0f};
}

}  // namespace engine
