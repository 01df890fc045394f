// What the input layer knows at this moment, shared by the reading side (Input) and the feeding
// side (InputFeed). Private to the input folder.
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine::input_detail {

struct Switch {
    bool held = false;
    bool down = false;   // went down since the frame began
    bool up = false;     // went up since the frame began

    void Press();
    void Release();
    void BeginFrame() { down = up = false; }
};

inline constexpr std::array<std::string_view, 6> kAxisNames = {
    "Horizontal", "Vertical", "Mouse X", "Mouse Y", "HorizontalMap", "VerticalMap"};
inline constexpr std::array<std::string_view, 2> kButtonNames = {"Jump", "Glimball"};
inline constexpr int kMouseButtonCount = 3;

struct InputState {
    std::array<float, kAxisNames.size()> axes{};
    std::array<Switch, kButtonNames.size()> buttons{};
    std::array<Switch, kKeyCodeCount> keys{};
    std::array<Switch, kMouseButtonCount> mouseButtons{};
    Vector2 pointer{0.0f, 0.0f};
};

InputState& State();

// Index of a known name, or nothing (then reported once per name).
std::optional<int> AxisIndex(std::string_view name);
std::optional<int> ButtonIndex(std::string_view name);
std::optional<int> KeyIndex(Key key);
std::optional<int> MouseButtonIndex(int button);

}  // namespace engine::input_detail
