// The on-screen controls as the GUI pass paints them, through a painter that records its calls.
#include "engine/gui/TouchControls.h"

#include "engine/core/Scene.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiPainter.h"
#include "engine/gui/GuiPass.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct RecordingPainter : GuiPainter {
    struct Box {
        Rect rect;
        std::string text;
    };
    struct Disc {
        Vector2 centre;
        float radius;
    };
    std::vector<Box> boxes;
    std::vector<Disc> discs;
    void Label(Rect, std::string_view, Color, float, bool) override {}
    void Box(Rect rect, std::string_view text, Color) override { boxes.push_back({rect, std::string(text)}); }
    void Disc(Vector2 centre, float radius, Color) override { discs.push_back({centre, radius}); }
    void Texture(Rect, const std::shared_ptr<Texture2D>&, Rect, Color) override {}
    void BeginWindow(int, Rect, std::string_view) override {}
    void EndWindow() override {}
    void PushClip(Rect) override {}
    void PopClip() override {}
    void SetLayer(Layer) override {}
};

struct Controls : ::testing::Test {
    Scene scene;
    GuiPass pass;
    RecordingPainter painter;
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
        InputConfig config;
        config.buttons = {"Hop"};
        config.bindings.touchButton = "Hop";
        InputConfig::Install(config);
        InputFeed::Reset();
        SceneObject& canvas = scene.CreateObject("canvas");
        canvas.Add<Canvas>();
        scene.CreateObject("touch", &canvas.transform()).Add<TouchControls>();
        TouchControls::pad = {};
        GuiPainter::Install(&painter);
    }
    void TearDown() override {
        GuiPainter::Install(nullptr);
        TouchControls::pad = {};
        InputConfig::Install({});
    }
};

}  // namespace

// A desktop player sees where to press before pressing: the joystick is drawn at rest too.
TEST_F(Controls, TheJoystickIsDrawnAtRestAndWhereItIsHeld) {
    struct Case { const char* name; bool held; Vector2 centre, knob; };
    const Vector2 rest = TouchControls::JoystickRestCentre();
    for (auto [name, held, centre, knob] : {Case{"at rest", false, rest, rest},
                                            {"held", true, {300, 400}, {330, 350}}}) {
        SCOPED_TRACE(name);
        painter.discs.clear();
        TouchControls::pad.joystickHeld = held;
        TouchControls::pad.centre = centre;
        TouchControls::pad.knob = knob;
        pass.Draw(scene);
        ASSERT_EQ(painter.discs.size(), 2u);
        EXPECT_EQ(painter.discs[0].centre, centre);
        EXPECT_EQ(painter.discs[0].radius, TouchControls::JoystickRadiusPixels());
        EXPECT_EQ(painter.discs[1].centre, knob);
        EXPECT_LT(painter.discs[1].radius, painter.discs[0].radius);
    }
}

TEST_F(Controls, TheRestingJoystickIsOnTheScreenWithItsKnobOnTheLeftThird) {
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}, {640, 360}}) {
        SCOPED_TRACE(w);
        Screen::width = w;
        Screen::height = h;
        const Vector2 c = TouchControls::JoystickRestCentre();
        const float r = TouchControls::JoystickRadiusPixels();
        EXPECT_GE(c.x - r, 0.0f);
        EXPECT_LT(c.x, static_cast<float>(w) / 3.0f);   // a press on the knob holds the joystick
        EXPECT_LE(c.y + r, static_cast<float>(h));
    }
}

// A phone held upright (390 x 844 at three device pixels a point): the whole resting joystick,
// not only its knob, lies in the left third where a press holds it.
TEST_F(Controls, TheRestingJoystickFitsTheLeftThirdOfAnUprightPhone) {
    for (auto [w, h] : {std::pair{1170, 2532}, {720, 1280}, {2532, 1170}}) {
        SCOPED_TRACE(w);
        Screen::width = w;
        Screen::height = h;
        const Vector2 c = TouchControls::JoystickRestCentre();
        EXPECT_LE(c.x + TouchControls::JoystickRadiusPixels(), static_cast<float>(w) / 3.0f);
    }
}

TEST_F(Controls, TheButtonIsLabelledWithTheNameBoundToIt) {
    pass.Draw(scene);
    ASSERT_EQ(painter.boxes.size(), 1u);
    EXPECT_EQ(painter.boxes[0].text, "Hop");
    EXPECT_EQ(painter.boxes[0].rect.x, TouchControls::JumpButtonRect().x);
}

TEST_F(Controls, HiddenControlsDrawNothing) {
    scene.Find("touch")->SetOn(false);
    pass.Draw(scene);
    EXPECT_TRUE(painter.boxes.empty());
    EXPECT_TRUE(painter.discs.empty());
}

// A map's stick: a layout without a button draws only the joystick; a canvas switched off hides
// its controls as the widget's own switch does.
TEST_F(Controls, ALayoutWithoutAButtonDrawsOnlyTheJoystickAndAnOffCanvasHidesIt) {
    InputConfig config = InputConfig::Current();
    config.axes = {"MapX", "MapY"};
    config.bindings.touchLayouts = {{"Map", {"MapX", "MapY"}, {}, {}}};
    InputConfig::Install(config);
    scene.Find("touch")->Get<TouchControls>()->layout = "Map";
    pass.Draw(scene);
    EXPECT_TRUE(painter.boxes.empty());
    EXPECT_EQ(painter.discs.size(), 2u);
    EXPECT_EQ(TouchControls::CurrentLayout(), "Map");

    scene.Find("canvas")->Get<Canvas>()->enabled = false;
    EXPECT_FALSE(TouchControls::shown());
    EXPECT_EQ(TouchControls::CurrentLayout(), "");
}
