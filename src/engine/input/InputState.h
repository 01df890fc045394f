// What the input layer knows at this moment, shared by the reading side (Input) and the feeding
// side (InputFeed). Private to the input folder.
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::input_detail {

struct Switch {
    bool held = false;
    bool down = false;   // went down since the frame began
    bool up = false;     // went up since the frame began

    void Press();
    void Release();
    void BeginFrame() { down = up = false; }
};

inline constexpr int kMouseButtonCount = 3;

// Axes and buttons in the order of the installed configuration's names.
struct InputState {
    std::vector<float> axes;
    std::vector<Switch> buttons;
    std::array<Switch, kKeyCodeCount> keys{};
    std::array<Switch, kMouseButtonCount> mouseButtons{};
    Vector2 pointer{0.0f, 0.0f};
    bool pointerIsTouch = false;   // the pointer button presses come from a finger
    bool routed = true;            // the input stack has routed this frame's events
};

// The input stack routes a frame's events once: when the feed ends the frame, or at the first
// question the game asks after them, whichever comes first.
void RouteOnce();

InputState& State();
void ClearState();   // everything released, axes 0, as many axes and buttons as names installed

// Index of a known name, or nothing (then reported once per name).
std::optional<int> AxisIndex(std::string_view name);
std::optional<int> ButtonIndex(std::string_view name);
std::optional<int> KeyIndex(Key key);
std::optional<int> MouseButtonIndex(int button);

}  // namespace engine::input_detail
