/*
 * Answers the game's input questions from one shared state. A named or numbered control is first
 * turned into an index, with a warning for an unknown one; then RouteOnce lets the input stack do
 * its routing before the value is read. Axis and button indexes come from the current InputConfig,
 * so the state's lists must have been sized by ClearState for that same configuration. The
 * pointer's position and kind are read without routing.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputStack.h"
#include "engine/input/InputState.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace engine::input_detail {

void Switch::Press() {
    if (!held) down = true;   // a key held down and repeated by the device is not a new press
    held = true;
}

// A release counts only after a press, so a stray one reports nothing. Press then release within
// one frame leaves down and up both set and held false.
void Switch::Release() {
    if (held) up = true;
    held = false;
}

InputState& State() {
    static InputState state;
    return state;
}

void RouteOnce() {
    if (State().routed) return;
    // Set before routing, so an input read made from inside Route() returns at once instead of
    // recursing.
    State().routed = true;
    InputStack::Route();
}

// Needed after a change of configuration: the lists get one entry for each configured name, and
// lookups index them without a bounds check.
void ClearState() {
    const InputConfig& config = InputConfig::Current();
    State() = InputState{};
    State().axes.assign(config.axes.size(), 0.0f);
    State().buttons.assign(config.buttons.size(), Switch{});
}

namespace {

// A misspelt name in game code reads as "nothing pressed" forever; say so once so it is found.
void ReportUnknownOnce(std::string_view kind, std::string_view name) {
    // The set lives as long as the program, so a name read each frame is logged once. The kind is
    // part of the entry: an axis and a button with the same wrong name are reported separately.
    static std::set<std::string, std::less<>> reported;
    std::string entry = std::string(kind) + ' ' + std::string(name);
    if (reported.contains(entry)) return;
    reported.insert(entry);
    Debug::LogWarning("Input: unknown ", kind, " \"", name, "\"; it reads as not pressed / 0");
}

std::optional<int> IndexIn(const std::vector<std::string>& names, std::string_view name) {
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

}  // namespace

std::optional<int> AxisIndex(std::string_view name) {
    auto index = IndexIn(InputConfig::Current().axes, name);
    if (!index) ReportUnknownOnce("axis", name);
    return index;
}

std::optional<int> ButtonIndex(std::string_view name) {
    auto index = IndexIn(InputConfig::Current().buttons, name);
    if (!index) ReportUnknownOnce("button", name);
    return index;
}

std::optional<int> KeyIndex(Key key) {
    int code = static_cast<int>(key);
    // Code 0 is refused along with negative codes and those from kKeyCodeCount up, so a returned
    // code can index the key switches directly.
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

namespace {

// One phase of a switch (held, went down, went up); a switch not known reads as not pressed.
template <class Switches>
bool Phase(std::optional<int> index, const Switches& switches, bool Switch::*phase) {
    // Routing comes before the read, and `switches` is a reference into the shared state, so the
    // value returned is the one routing left. It runs for an unknown name as well.
    RouteOnce();
    return index && switches[static_cast<std::size_t>(*index)].*phase;
}

}  // namespace

float Input::Axis(std::string_view name) {
    RouteOnce();
    auto index = AxisIndex(name);
    // The index is looked up after routing, and an unknown axis gives 0 without touching the list.
    return index ? State().axes[static_cast<std::size_t>(*index)] : 0.0f;
}

bool Input::ButtonHeld(std::string_view name) {
    return Phase(ButtonIndex(name), State().buttons, &Switch::held);
}

bool Input::ButtonPressed(std::string_view name) {
    return Phase(ButtonIndex(name), State().buttons, &Switch::down);
}

bool Input::ButtonReleased(std::string_view name) {
    return Phase(ButtonIndex(name), State().buttons, &Switch::up);
}

bool Input::Held(Key key) {
    return Phase(KeyIndex(key), State().keys, &Switch::held);
}

bool Input::Pressed(Key key) {
    return Phase(KeyIndex(key), State().keys, &Switch::down);
}

bool Input::Released(Key key) {
    return Phase(KeyIndex(key), State().keys, &Switch::up);
}

bool Input::MouseHeld(int button) {
    return Phase(MouseButtonIndex(button), State().mouseButtons, &Switch::held);
}

bool Input::MousePressed(int button) {
    return Phase(MouseButtonIndex(button), State().mouseButtons, &Switch::down);
}

bool Input::MouseReleased(int button) {
    return Phase(MouseButtonIndex(button), State().mouseButtons, &Switch::up);
}

bool Input::PointerIsTouch() { return State().pointerIsTouch; }

Vector3 Input::pointer() {
    return {State().pointer.x, State().pointer.y, 0.0f};
}

}  // namespace engine
