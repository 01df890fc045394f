#include "config/GameInput.h"

#include <algorithm>
#include <sstream>

using engine::Key;
using engine::PadButton;
using engine::PadStick;

engine::InputConfig GameInput::Config() {
    engine::InputConfig config;
    config.axes = {kHorizontal, kVertical, kMouseX, kMouseY, kHorizontalMap, kVerticalMap};
    config.buttons = {kJump, kGlimball};

    engine::InputBindings& bind = config.bindings;
    // W A S D and the arrows walk; two keys for the same way count as one.
    bind.keyAxes = {{Key::A, kHorizontal, -1.0f}, {Key::LeftArrow, kHorizontal, -1.0f},
                    {Key::D, kHorizontal, 1.0f},  {Key::RightArrow, kHorizontal, 1.0f},
                    {Key::W, kVertical, 1.0f},    {Key::UpArrow, kVertical, 1.0f},
                    {Key::S, kVertical, -1.0f},   {Key::DownArrow, kVertical, -1.0f},
                    // I J K L move the map as W A S D walk (the walking keys stay the player's).
                    {Key::J, kHorizontalMap, -1.0f}, {Key::L, kHorizontalMap, 1.0f},
                    {Key::I, kVerticalMap, 1.0f},    {Key::K, kVerticalMap, -1.0f}};
    bind.keyButtons = {{Key::Space, kJump}, {Key::G, kGlimball}};
    bind.mouseMotion = {kMouseX, kMouseY};
    bind.touchJoystick = {kHorizontal, kVertical};
    bind.touchLook = {kMouseX, kMouseY};
    bind.touchButton = kJump;
    // The map's canvas has a stick of its own: it moves the map, looks nowhere and has no button.
    bind.touchLayouts = {{kMapLayout, {kHorizontalMap, kVerticalMap}, {}, {}}};
    // On a controller the left stick walks, the right one turns the view, A jumps, X throws and
    // Start is the Escape key (the pause).
    bind.padSticks = {{PadStick::Left, {kHorizontal, kVertical}, 1.0f},
                      {PadStick::Right, {kMouseX, kMouseY}, 3.0f}};
    bind.padButtons = {{PadButton::A, kJump}, {PadButton::X, kGlimball}};
    bind.padKeys = {{PadButton::Start, Key::Escape}};
    return config;
}

void GameInput::Install() { engine::InputConfig::Install(Config()); }

std::vector<GameInput::KeyHelp> GameInput::Keys() {
    using K = Key;
    return {
        {{K::W, K::A, K::S, K::D, K::UpArrow, K::LeftArrow, K::DownArrow, K::RightArrow}, "W A S D, arrows", "walk"},
        {{}, "mouse", "look around: the window holds the mouse while you play; Tab frees it, a click in the world takes it back"},
        {{K::Space}, "", "jump; swim up in water"},
        {{}, "left click", "remove the outlined block"},
        {{}, "right click", "place the chosen block in front of it"},
        {{kPickerKey}, "", "open and close the block picker; click a tile to choose the block to place"},
        {{kCatchKey}, "", "catch the creature the prompt shows, then swipe up from the bottom middle to throw"},
        {{K::G}, "", "throw a ball into the world (a companion hit by it goes back into the bag)"},
        {{kBagKey}, "", "open and close the bag; in it the arrows choose a creature, Return selects it and Return again summons it"},
        {{kMapKey}, "", "open and close the map"},
        {{K::I, K::J, K::K, K::L}, "", "move the map"},
        {{kPauseKey}, "", "pause and resume; it closes the bag, the block picker, the map or a dialog first, and skips a video after 5 s"},
        {{kFreeMouseKey}, "", "give the mouse back without pausing, to press the on-screen buttons"},
        {{kConfirmKey}, "", "close a video at its end"},
        {{}, "F2", "save a screenshot-N.png in the 'screenshots' folder beside the store"},
        {{K::UpArrow, K::DownArrow, K::LeftArrow, K::RightArrow, K::Tab, K::Return, K::Space, K::Escape}, "in the menu",
         "Up/Down or Tab move between the buttons, Left/Right change the size, Return or Space press, Escape closes a panel"},
        {{}, "Ctrl+Shift+A, +I", "in the menu: play the rewarded or the plain test video"},
    };
}

namespace {

// The line's label, then its text folded at 100 columns under the text's column.
void AppendFolded(std::ostringstream& out, const std::string& label, const std::string& text) {
    constexpr std::size_t kColumn = 21, kWidth = 100;
    std::string line = "  " + label;
    line.resize(std::max(line.size() + 1, kColumn), ' ');
    std::istringstream words(text);
    std::string word;
    bool first = true;
    while (words >> word) {
        if (!first && line.size() + 1 + word.size() > kWidth) {
            out << line << "\n";
            line = std::string(kColumn, ' ');
            first = true;
        }
        line += (first ? "" : " ") + word;
        first = false;
    }
    out << line << "\n";
}

}  // namespace

std::string GameInput::KeysText() {
    std::ostringstream out;
    for (const KeyHelp& line : Keys()) {
        std::string label = line.label;
        if (label.empty())
            for (std::size_t i = 0; i < line.keys.size(); ++i)
                label += (i ? " " : "") + std::string(engine::KeyName(line.keys[i]));
        AppendFolded(out, label, line.what);
    }
    return out.str();
}
