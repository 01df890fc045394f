// The game's controls as it hands them to the engine: every binding feeds a name the game reads,
// and the names the game's code reads are the ones installed.
#include "config/GameInput.h"

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// A binding to a misspelt name would feed nothing, silently until the name is read.
TEST(GameInput, EveryBindingFeedsAnInstalledName) {
    const engine::InputConfig config = GameInput::Config();
    const engine::InputBindings& b = config.bindings;
    std::vector<std::string> axes, buttons{b.touchButton};
    for (const auto& key : b.keyAxes) axes.push_back(key.axis);
    for (const auto& pair : {b.mouseMotion, b.touchJoystick, b.touchLook}) {
        axes.push_back(pair.x);
        axes.push_back(pair.y);
    }
    for (const auto& layout : b.touchLayouts) {
        for (const std::string& axis : {layout.joystick.x, layout.joystick.y, layout.look.x, layout.look.y})
            if (!axis.empty()) axes.push_back(axis);
        if (!layout.button.empty()) buttons.push_back(layout.button);
    }
    for (const auto& stick : b.padSticks) {
        axes.push_back(stick.axes.x);
        axes.push_back(stick.axes.y);
    }
    for (const auto& key : b.keyButtons) buttons.push_back(key.button);
    for (const auto& pad : b.padButtons) buttons.push_back(pad.button);
    for (const std::string& axis : axes) EXPECT_TRUE(Has(config.axes, axis)) << axis;
    for (const std::string& button : buttons) EXPECT_TRUE(Has(config.buttons, button)) << button;
}

TEST(GameInput, InstalledNamesAreTheOnesTheGameReads) {
    GameInput::Install();
    engine::InputFeed::Reset();
    for (const char* axis : {GameInput::kHorizontal, GameInput::kVertical, GameInput::kMouseX,
                             GameInput::kMouseY, GameInput::kHorizontalMap, GameInput::kVerticalMap}) {
        SCOPED_TRACE(axis);
        engine::InputFeed::SetAxis(axis, -0.5f);
        EXPECT_EQ(engine::Input::Axis(axis), -0.5f);
    }
    for (const char* button : {GameInput::kJump, GameInput::kGlimball}) {
        SCOPED_TRACE(button);
        engine::InputFeed::PressButton(button);
        EXPECT_TRUE(engine::Input::ButtonHeld(button));
    }
    engine::InputFeed::Reset();
}

// The map moves by its own keys and its own stick; walking keeps W A S D and the arrows.
TEST(GameInput, TheMapHasItsOwnKeysAndItsOwnStick) {
    const engine::InputConfig config = GameInput::Config();
    struct Case { engine::Key key; const char* axis; float push; };
    for (auto [key, axis, push] : {Case{engine::Key::J, GameInput::kHorizontalMap, -1.0f},
                                   {engine::Key::L, GameInput::kHorizontalMap, 1.0f},
                                   {engine::Key::I, GameInput::kVerticalMap, 1.0f},
                                   {engine::Key::K, GameInput::kVerticalMap, -1.0f}}) {
        SCOPED_TRACE(axis);
        const auto bound = std::find_if(config.bindings.keyAxes.begin(), config.bindings.keyAxes.end(),
                                        [key](const auto& b) { return b.key == key; });
        ASSERT_NE(bound, config.bindings.keyAxes.end());
        EXPECT_EQ(bound->axis, axis);
        EXPECT_EQ(bound->push, push);
    }
    const engine::InputBindings::TouchLayout map = config.bindings.Touch(GameInput::kMapLayout);
    EXPECT_EQ(map.joystick.x, GameInput::kHorizontalMap);
    EXPECT_EQ(map.joystick.y, GameInput::kVerticalMap);
    EXPECT_TRUE(map.look.x.empty() && map.look.y.empty());   // the map does not turn the view
    EXPECT_TRUE(map.button.empty());                         // nor jump
    EXPECT_EQ(config.bindings.Touch("").joystick.x, GameInput::kHorizontal);
}

namespace {

// Every key the game answers: the bindings' keys and the keys its code reads as keys.
std::vector<engine::Key> KeysTheGameReads() {
    const engine::InputBindings b = GameInput::Config().bindings;
    std::vector<engine::Key> keys{GameInput::kPauseKey, GameInput::kFreeMouseKey, GameInput::kBagKey,
                                  GameInput::kPickerKey, GameInput::kMapKey, GameInput::kCatchKey,
                                  GameInput::kConfirmKey};
    for (const auto& bound : b.keyAxes) keys.push_back(bound.key);
    for (const auto& bound : b.keyButtons) keys.push_back(bound.key);
    for (const auto& bound : b.padKeys) keys.push_back(bound.key);
    return keys;
}

bool Listed(engine::Key key) {
    for (const GameInput::KeyHelp& line : GameInput::Keys())
        if (std::find(line.keys.begin(), line.keys.end(), key) != line.keys.end()) return true;
    return false;
}

}  // namespace

// The keys of --help are the keys the game reads, both ways: a binding
// added without a line in the help fails here, and so does a help line for a key nothing reads.
TEST(GameInput, TheHelpListsEveryKeyTheGameReadsAndNoOther) {
    const std::vector<engine::Key> read = KeysTheGameReads();
    const std::string text = GameInput::KeysText();
    for (engine::Key key : read) {
        SCOPED_TRACE(engine::KeyName(key));
        EXPECT_TRUE(Listed(key));
    }
    for (const GameInput::KeyHelp& line : GameInput::Keys()) {
        SCOPED_TRACE(line.what);
        EXPECT_FALSE(line.keys.empty() && line.label.empty());
        for (engine::Key key : line.keys) EXPECT_NE(std::find(read.begin(), read.end(), key), read.end()) << engine::KeyName(key);
        // Each line is in the text under its label, or under its keys' names.
        const std::string label = line.label.empty() ? engine::KeyName(line.keys.front()) : line.label;
        EXPECT_NE(text.find("  " + label), std::string::npos) << label;
    }
    for (const char* said : {"Escape", "pause and resume", "Tab", "give the mouse back", "F2"})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 100u) << text.substr(start, end - start);   // folded for a terminal
}
