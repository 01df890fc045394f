// The GUI headless: widgets react to the pointer and immediate-mode calls are recorded.
#include "engine/gui/GuiPass.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/core/SceneLoader.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/KeyHints.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Slider.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

struct Headless : ::testing::Test {
    Scene scene;
    GuiPass pass;
    SceneObject& canvasObject = scene.CreateObject("canvas");
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        InputFeed::Reset();
        canvasObject.Add<Canvas>();
    }
    void TearDown() override { InputFeed::Reset(); }
    template <class T>
    T& Add(Vector2 anchor) {
        SceneObject& child = scene.CreateObject("widget", &canvasObject.transform());
        T& widget = child.Add<T>();
        widget.anchor = anchor;
        return widget;
    }
    // One frame of the pointer at a point given from the top-left, as the GUI counts: the press
    // goes down, comes up, or both within the frame.
    void PointerFrame(Vector2 topLeft, bool down, bool up) {
        InputFeed::BeginFrame();
        InputFeed::MovePointer({topLeft.x, 720.0f - topLeft.y});
        if (down) InputFeed::PressMouseButton(0);
        if (up) InputFeed::ReleaseMouseButton(0);
        InputFeed::EndFrame();
        pass.Draw(scene);
    }
    void PressAt(Vector2 topLeft) {
        PointerFrame(topLeft, true, false);
        PointerFrame(topLeft, false, true);
    }
};

struct Drawer : Component {
    bool clicked = false;
    void OnInterface() override {
        GUI::Window(7, {100, 100, 400, 300}, [this](int) {
            clicked = GUI::Button({10, 40, 100, 50}, "Go") || clicked;
        }, "Inventory");
    }
};

}  // namespace

TEST_F(Headless, APressOnAButtonClicksItUnlessItIsNotInteractable) {
    Button& button = Add<Button>({0.5f, 0.5f});
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    PressAt({640, 360});
    PressAt({10, 10});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    PressAt({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(InputStack::PointerOwner({640, 360}), canvasObject.Get<Canvas>());   // greyed, it still takes it
}

// A button acts when a press that began on it ends on it, as in every toolkit: not on the press,
// not when the pointer slides off before the release, not when a press from elsewhere ends on it.
TEST_F(Headless, AButtonClicksOnTheReleaseOfAPressThatBeganOnIt) {
    Button& button = Add<Button>({0.5f, 0.5f});
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    struct Case { Vector2 from, to; int clicks; };
    for (auto [from, to, expected] : {Case{{640, 360}, {640, 360}, 1}, {{640, 360}, {645, 365}, 1},
                                      {{640, 360}, {10, 10}, 0}, {{10, 10}, {640, 360}, 0}}) {
        SCOPED_TRACE(testing::Message() << from.x << " to " << to.x);
        clicks = 0;
        PointerFrame(from, true, false);
        EXPECT_EQ(clicks, 0);   // held: nothing yet
        PointerFrame(to, false, false);
        PointerFrame(to, false, true);
        EXPECT_EQ(clicks, expected);
    }
    clicks = 0;
    PointerFrame({640, 360}, true, true);   // a tap shorter than a frame clicks once
    PointerFrame({640, 360}, false, false);
    EXPECT_EQ(clicks, 1);
}

// A press on "New world" brings up "Yes" in its place: that press is not an answer to the
// question, whether it ends in the same frame or later; only a press of its own is.
TEST_F(Headless, AButtonThatAppearsUnderAHeldPressDoesNotReceiveIt) {
    Button& ask = Add<Button>({0.5f, 0.5f});
    Button& confirm = Add<Button>({0.5f, 0.5f});
    confirm.object().SetOn(false);
    int confirmed = 0;
    ask.AddListener([&] {
        ask.object().SetOn(false);
        confirm.object().SetOn(true);
    });
    confirm.AddListener([&] { ++confirmed; });
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap);
        ask.object().SetOn(true);
        confirm.object().SetOn(false);
        confirmed = 0;
        if (tap) {
            PointerFrame({640, 360}, true, true);
        } else {
            PressAt({640, 360});
        }
        PointerFrame({640, 360}, false, false);
        EXPECT_TRUE(confirm.object().IsOnSelf());
        EXPECT_EQ(confirmed, 0);
        PressAt({640, 360});
        EXPECT_EQ(confirmed, 1);
    }
}

TEST_F(Headless, EveryPressThatDoesSomethingIsHeardByTheClickHookFirst) {
    Button& button = Add<Button>({0.5f, 0.5f});
    std::vector<std::string> heard;
    button.AddListener([&] { heard.push_back("listener"); });
    Button::onAnyClick = [&] { heard.push_back("hook"); };
    PressAt({640, 360});
    PressAt({10, 10});   // beside it
    button.interactable = false;
    PressAt({640, 360});
    Button::onAnyClick = {};
    EXPECT_EQ(heard, (std::vector<std::string>{"hook", "listener"}));
}

// A choice shows every option side by side; a press on one chooses it, a press on the chosen one
// changes nothing.
TEST_F(Headless, ADropdownShowsItsOptionsAndAPressChoosesOneAndSliderFollowsTheDrag) {
    Dropdown& sizes = Add<Dropdown>({0.25f, 0.5f});
    sizes.options = {"3", "4", "5"};
    sizes.size = {300, 80};   // 170 .. 470 across: 100 each
    std::vector<int> heard;
    sizes.AddListener([&](int index) { heard.push_back(index); });
    PressAt({420, 360});
    PressAt({420, 360});
    PressAt({220, 360});
    EXPECT_EQ(heard, (std::vector<int>{2, 0}));
    std::vector<std::string> shown;
    for (const GuiPass::ShownButton& b : pass.shownButtons()) shown.push_back(b.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "4", "5"}));

    Slider& far = Add<Slider>({0.75f, 0.5f});
    far.minValue = 20;
    far.maxValue = 220;
    far.size = {200, 40};
    PressAt({960 + 50, 360});   // three quarters along
    EXPECT_NEAR(far.value(), 170.0f, 0.5f);
}

// A slider pressed follows its drag past either end and holds that end's value; a drag that began
// beside it passes over it and moves nothing.
TEST_F(Headless, APressedSliderFollowsItsDragPastItsEndsAndNoOtherDragMovesIt) {
    Slider& far = Add<Slider>({0.5f, 0.5f});
    far.minValue = 20;
    far.maxValue = 200;
    far.size = {200, 40};   // 540 .. 740 across
    PointerFrame({700, 360}, true, false);
    EXPECT_NEAR(far.value(), 164.0f, 0.5f);
    PointerFrame({900, 360}, false, false);
    EXPECT_EQ(far.value(), 200.0f);
    PointerFrame({300, 250}, false, false);
    EXPECT_EQ(far.value(), 20.0f);
    PointerFrame({300, 250}, false, true);

    PointerFrame({100, 360}, true, false);   // pressed beside it
    PointerFrame({700, 360}, false, false);  // and dragged over it
    PointerFrame({700, 360}, false, true);
    EXPECT_EQ(far.value(), 20.0f);
}

TEST_F(Headless, ProgressBarKeepsTheValueAndDrawsItClamped) {
    ProgressBar& bar = Add<ProgressBar>({0.5f, 0.2f});
    struct Case { float value, fill; };
    for (auto [value, fill] : {Case{0.5f, 0.5f}, Case{1.04f, 1.0f}, Case{-1, 0}}) {
        bar.SetValue(value);
        EXPECT_EQ(bar.value(), value);
        EXPECT_EQ(bar.fill(), fill);
    }
}

TEST_F(Headless, ShownButtonsAreListedByTheirLabelsWithWhereTheyAre) {
    Button& save = Add<Button>({0.5f, 0.5f});
    save.text = "Save";
    Button& hidden = Add<Button>({0.0f, 0.0f});
    hidden.text = "Hidden";
    hidden.object().SetOn(false);
    pass.Draw(scene);
    ASSERT_EQ(pass.shownButtons().size(), 1u);
    EXPECT_EQ(pass.shownButtons()[0].text, "Save");
    EXPECT_EQ(pass.shownButtons()[0].rect, save.screenRect());
    save.object().SetOn(false);
    pass.Draw(scene);
    EXPECT_TRUE(pass.shownButtons().empty());
}

// Held upright, a phone turns the 1280 x 720 reference with it: a button is as large on a
// 720 x 1280 screen as on a 1280 x 720 one, and the text scale follows the short side alike.
TEST_F(Headless, AnUprightScreenTurnsTheReferenceInsteadOfShrinkingIt) {
    Button& button = Add<Button>({0.5f, 0.5f});
    button.size = {420.0f, 80.0f};
    struct Case { int w, h; float side; };
    for (auto [w, h, side] : {Case{1280, 720, 1.0f}, {720, 1280, 1.0f}, {1170, 2532, 1.625f},
                              {2532, 1170, 1.625f}, {640, 720, 0.5625f}}) {
        SCOPED_TRACE(w);
        Screen::width = w;
        Screen::height = h;
        EXPECT_FLOAT_EQ(canvasObject.Get<Canvas>()->scaleFactor(), side);
        EXPECT_FLOAT_EQ(button.screenRect().width, 420.0f * side);
        EXPECT_FLOAT_EQ(button.screenRect().height, 80.0f * side);
        pass.Draw(scene);
        EXPECT_FLOAT_EQ(GUI::scale, static_cast<float>(std::min(w, h)) / 720.0f);
    }
}

TEST(GuiLoop, TheFramePassCallsOnInterfaceOfStartedComponents) {
    SceneLoader::Register("gui", [](Scene& scene) { scene.CreateObject("drawer").Add<Drawer>(); });
    SceneLoader::Load("gui");
    SceneLoader::LoadPendingScene();
    GuiPass pass;
    Loop loop;
    loop.AddHooks(pass);
    InputFeed::Reset();
    loop.Frame(0.02f);
    EXPECT_EQ(GUI::calls().size(), 2u);

    // The same pass with a press inside the window's button, as an input event of the frame.
    auto* drawer = SceneLoader::GetActiveScene().FindFirst<Drawer>();
    ASSERT_NE(drawer, nullptr);
    InputFeed::MovePointer({160, Screen::height - 165.0f});
    InputFeed::PressMouseButton(0);
    InputFeed::ReleaseMouseButton(0);
    GUI::BeginFrame();
    Event::SetCurrent(Event::FromInput());
    drawer->OnInterface();
    EXPECT_TRUE(drawer->clicked);
    ASSERT_EQ(GUI::calls().size(), 2u);
    EXPECT_EQ(GUI::calls()[0].text, "Inventory");
    EXPECT_EQ(GUI::calls()[1].rect, (Rect{110, 140, 100, 50}));
    loop.RemoveHooks(pass);
    SceneLoader::Reset();
    InputFeed::Reset();
}

// A dialog over a page: a press on its button must not also work the page's button behind it;
// the dialog's own button works, and with the dialog gone the page does.
TEST_F(Headless, AModalCanvasTakesEveryPressFromWhatLiesUnderIt) {
    Button& behind = Add<Button>({0.5f, 0.5f});
    int behindClicks = 0;
    behind.AddListener([&] { ++behindClicks; });

    SceneObject& dialog = scene.CreateObject("dialog");
    Canvas& dialogCanvas = dialog.Add<Canvas>();
    dialogCanvas.modal = true;
    dialogCanvas.sortingOrder = -5;   // even when ordered under the page, it is over it
    SceneObject& okObject = scene.CreateObject("ok", &dialog.transform());
    Button& ok = okObject.Add<Button>();
    int okClicks = 0;
    ok.AddListener([&] { ++okClicks; });

    PressAt({640, 360});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(InputStack::PointerOwner({5, 5}), &dialogCanvas);   // the whole screen is the dialog's

    dialog.SetOn(false);
    PressAt({640, 360});
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(behindClicks, 1);
    EXPECT_EQ(InputStack::PointerOwner({5, 5}), nullptr);
}

TEST(GuiLoop, UnderAModalCanvasTheImmediateModeCallsSeeNoPress) {
    SceneLoader::Register("gui", [](Scene& scene) {
        scene.CreateObject("drawer").Add<Drawer>();
        SceneObject& dialog = scene.CreateObject("dialog");
        dialog.Add<Canvas>().modal = true;
    });
    SceneLoader::Load("gui");
    SceneLoader::LoadPendingScene();
    Screen::width = 1280;
    Screen::height = 720;
    GuiPass pass;
    Loop loop;
    loop.AddHooks(pass);
    InputFeed::Reset();
    loop.Frame(0.02f);   // the drawer's first frame
    InputFeed::BeginFrame();
    InputFeed::MovePointer({160, 720.0f - 165});   // on the window's "Go" button
    InputFeed::PressMouseButton(0);
    InputFeed::EndFrame();
    loop.Frame(0.02f);
    Drawer* drawer = SceneLoader::GetActiveScene().FindFirst<Drawer>();
    ASSERT_TRUE(drawer);
    EXPECT_FALSE(drawer->clicked);
    ASSERT_FALSE(GUI::calls().empty());   // still drawn, only deaf
    SceneLoader::GetActiveScene().Find("dialog")->SetOn(false);
    InputFeed::BeginFrame();
    InputFeed::ReleaseMouseButton(0);
    InputFeed::EndFrame();
    loop.Frame(0.02f);
    EXPECT_FALSE(drawer->clicked);   // the release of the dialog's press is not a click either
    InputFeed::BeginFrame();
    InputFeed::PressMouseButton(0);
    InputFeed::ReleaseMouseButton(0);
    InputFeed::EndFrame();
    loop.Frame(0.02f);
    EXPECT_TRUE(drawer->clicked);
    SceneLoader::Reset();
    InputFeed::Reset();
}

// A phone has no keyboard: a button names its key only while one is in use.
TEST_F(Headless, AButtonNamesItsKeyOnlyWhileAKeyboardIsInUse) {
    Button& bag = Add<Button>({0.5f, 0.5f});
    bag.text = "Bag";
    bag.keyboardText = "Bag  B";
    for (auto [keys, shown] : {std::pair{true, "Bag  B"}, {false, "Bag"}}) {
        KeyHints::shown = keys;
        pass.Draw(scene);
        ASSERT_EQ(pass.laidOut().size(), 1u);
        EXPECT_EQ(pass.laidOut()[0].text, shown);
    }
    KeyHints::shown = true;
}
