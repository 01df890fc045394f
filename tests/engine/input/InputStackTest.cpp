// The input stack on hand-made layers: who gets a press, Escape and the keys for each stack of
// shown screens, and when the window holds the pointer.
#include "engine/input/InputStack.h"

#include "config/GameInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputFeed;
using engine::InputLayer;
using engine::InputStack;
using engine::Key;
using engine::LayerLevel;
using engine::Vector2;

// A screen of the test: shown or not, covering the left or right half of a 200 x 100 screen (or
// all of it), and counting the Escapes it was given.
struct Screen : InputLayer {
    enum class Part { None, Left, Right, All };
    Screen(std::string name, LayerLevel level, Part part, bool modal, bool usesEscape)
        : InputLayer(level, modal), name(std::move(name)), part(part), usesEscape(usesEscape) {}
    bool LayerShown() const override { return shown; }
    bool Covers(Vector2 p) const override {
        return part == Part::All || (part == Part::Left && p.x < 100) || (part == Part::Right && p.x >= 100);
    }
    bool UsesEscape() const override { return usesEscape; }
    void Escape() override { ++escapes; }

    std::string name;
    Part part;
    bool usesEscape;
    bool shown = true;
    int escapes = 0;
};

using Part = Screen::Part;

class InputStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameInput::Install();
        InputFeed::Reset();
    }
    void TearDown() override { InputFeed::Reset(); }

    // The game's stack: every screen made, none shown until a case shows it.
    Screen& Make(const char* name, LayerLevel level, Part part, bool modal, bool escape) {
        screens.push_back(std::make_unique<Screen>(name, level, part, modal, escape));
        screens.back()->shown = false;
        return *screens.back();
    }
    void Show(const std::vector<const char*>& names) {
        for (auto& s : screens) s->shown = std::find(names.begin(), names.end(), s->name) != names.end();
    }
    static std::string NameOf(const InputLayer* layer) {
        return layer ? static_cast<const Screen*>(layer)->name : "nobody";
    }
    // One input frame.
    void Frame(bool press, bool release, Vector2 at, bool escape = false) {
        InputFeed::BeginFrame();
        InputFeed::MovePointer(at);
        if (press) InputFeed::PressMouseButton(0);
        if (release) InputFeed::ReleaseMouseButton(0);
        if (escape) InputFeed::PressKey(Key::Escape);
        InputFeed::EndFrame();
        if (escape) {
            InputFeed::BeginFrame();
            InputFeed::ReleaseKey(Key::Escape);
            InputFeed::EndFrame();
        }
    }

    std::vector<std::unique_ptr<Screen>> screens;
};

// For each stack of shown screens, who gets a press on the left half, one on the right half,
// Escape, and whether the world's keys reach it.
TEST_F(InputStackTest, EachEventGoesToTheTopmostLayerThatTakesIt) {
    Make("world", LayerLevel::World, Part::All, false, true);   // Escape pauses
    Make("controls", LayerLevel::Controls, Part::Left, false, false);
    Make("map", LayerLevel::Panel, Part::Right, false, true);
    Make("bag", LayerLevel::Panel, Part::Right, true, true);
    Make("pause", LayerLevel::Pause, Part::Right, true, true);
    Make("dialog", LayerLevel::Dialog, Part::Right, true, true);
    Make("advert", LayerLevel::Advertisement, Part::Right, true, true);
    Make("loading", LayerLevel::Dialog, Part::None, true, false);
    struct Case { std::vector<const char*> shown; const char *left, *right, *escape; bool worldKeys; };
    const Case cases[] = {
        {{"world"}, "world", "world", "world", true},
        {{"world", "controls"}, "controls", "world", "world", true},
        {{"world", "controls", "map"}, "controls", "map", "map", true},
        {{"world", "controls", "bag"}, "bag", "bag", "bag", false},
        {{"world", "controls", "map", "pause"}, "pause", "pause", "pause", false},
        {{"world", "bag", "dialog"}, "dialog", "dialog", "dialog", false},
        {{"world", "pause", "dialog", "advert"}, "advert", "advert", "advert", false},
        {{"world", "controls", "loading"}, "loading", "loading", "loading", false},
        {{"controls"}, "controls", "nobody", "nobody", true},
        {{}, "nobody", "nobody", "nobody", true},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* name : c.shown) trace += std::string(name) + " ";
        SCOPED_TRACE(trace);
        Show(c.shown);
        EXPECT_EQ(NameOf(InputStack::PointerOwner({50, 50})), c.left);
        EXPECT_EQ(NameOf(InputStack::PointerOwner({150, 50})), c.right);
        EXPECT_EQ(NameOf(InputStack::EscapeOwner()), c.escape);
        EXPECT_EQ(InputStack::KeysReach(LayerLevel::World), c.worldKeys);
    }
}

// One owner acts on Escape: the advertisement skips, the world under it does not also pause. A
// modal screen with no use for Escape (the loading screen) keeps it from everything beneath.
TEST_F(InputStackTest, EscapeIsActedOnByItsOwnerAlone) {
    Screen& world = Make("world", LayerLevel::World, Part::All, false, true);
    Screen& map = Make("map", LayerLevel::Panel, Part::Right, false, true);
    Screen& advert = Make("advert", LayerLevel::Advertisement, Part::All, true, true);
    Screen& loading = Make("loading", LayerLevel::Dialog, Part::All, true, false);
    struct Case { std::vector<const char*> shown; int world, map, advert; };
    for (const Case& c : {Case{{"world", "advert"}, 0, 0, 1}, {{"world", "map"}, 0, 1, 0},
                          {{"world", "loading"}, 0, 0, 0}, {{"world"}, 1, 0, 0}}) {
        SCOPED_TRACE(c.shown.back());
        Show(c.shown);
        world.escapes = map.escapes = advert.escapes = loading.escapes = 0;
        Frame(false, false, {0, 0}, true);
        EXPECT_EQ(world.escapes, c.world);
        EXPECT_EQ(map.escapes, c.map);
        EXPECT_EQ(advert.escapes, c.advert);
        EXPECT_EQ(loading.escapes, 0);
    }
}

// A press keeps the owner it found until it ends, even when another screen comes up under the
// pointer meanwhile.
TEST_F(InputStackTest, APressKeepsItsOwnerUntilReleased) {
    Make("world", LayerLevel::World, Part::All, false, false);
    Screen& dialog = Make("dialog", LayerLevel::Dialog, Part::All, true, false);
    Show({"world"});
    Frame(true, false, {150, 50});
    EXPECT_EQ(NameOf(InputStack::pressOwner()), "world");
    dialog.shown = true;
    Frame(false, false, {150, 50});
    Frame(false, true, {150, 50});
    EXPECT_EQ(NameOf(InputStack::pressOwner()), "world");   // its release is still the world's
    Frame(false, false, {150, 50});
    EXPECT_EQ(InputStack::pressOwner(), nullptr);
}

// The window holds the pointer while the player looks around and only the world and the on-screen
// controls show. A free mouse's click on the world takes it back and works nothing; a click on the
// controls, on a panel, or a finger's tap does not take it; the world acts only on presses that
// came while it was held, a tap within one frame included.
TEST_F(InputStackTest, ThePointerIsHeldForLookingAroundAndOnlyAClickOnTheWorldTakesItBack) {
    Make("world", LayerLevel::World, Part::All, false, true);
    Make("controls", LayerLevel::Controls, Part::Left, false, false);
    Screen& bag = Make("bag", LayerLevel::Panel, Part::All, true, true);
    Show({"world", "controls"});
    InputStack::HoldPointer();
    EXPECT_TRUE(Input::cursorLocked);
    EXPECT_FALSE(Input::cursorVisible);

    Frame(true, true, {50, 50});   // held: the press works the world, wherever the hidden pointer is
    EXPECT_TRUE(InputStack::WorldPressed(0));
    EXPECT_EQ(NameOf(InputStack::pressOwner()), "world");
    InputFeed::SetPointerIsTouch(true);   // a finger presses where it touches, held pointer or not
    Frame(true, true, {50, 50});
    EXPECT_EQ(NameOf(InputStack::pressOwner()), "controls");
    EXPECT_FALSE(InputStack::WorldPressed(0));
    InputFeed::SetPointerIsTouch(false);

    bag.shown = true;
    InputStack::DecidePointer();
    EXPECT_FALSE(Input::cursorLocked);   // the bag wants it free
    bag.shown = false;
    InputStack::DecidePointer();
    EXPECT_TRUE(Input::cursorLocked);   // and it comes back as it was

    InputStack::FreePointer();   // Tab
    EXPECT_FALSE(Input::cursorLocked);
    EXPECT_TRUE(Input::cursorVisible);
    struct Case { const char* what; Vector2 at; bool tap, touch, takes; };
    for (auto [what, at, tap, touch, takes] : {Case{"a click on the controls", {50, 50}, false, false, false},
                                               {"a finger on the world", {150, 50}, true, true, false},
                                               {"a tap on the world", {150, 50}, true, false, true},
                                               {"a click on the world", {150, 50}, false, false, true}}) {
        SCOPED_TRACE(what);
        InputStack::FreePointer();
        InputFeed::SetPointerIsTouch(touch);
        Frame(true, tap, at);
        EXPECT_FALSE(InputStack::WorldPressed(0));   // never works the world
        if (!tap) Frame(false, true, at);
        EXPECT_EQ(Input::cursorLocked, takes);
    }
}

// Layers that go away leave the stack, a press they owned included.
TEST_F(InputStackTest, ALayerThatGoesAwayLeavesTheStack) {
    Make("world", LayerLevel::World, Part::All, false, false);
    Show({"world"});
    auto dialog = std::make_unique<Screen>("dialog", LayerLevel::Dialog, Part::All, true, false);
    Frame(true, false, {150, 50});
    EXPECT_EQ(NameOf(InputStack::pressOwner()), "dialog");
    dialog.reset();
    EXPECT_EQ(InputStack::pressOwner(), nullptr);
    EXPECT_EQ(NameOf(InputStack::PointerOwner({150, 50})), "world");
}

}  // namespace
