// Synthetic SDL events through the device layer into the input layer's names.
#include "engine/platform/DeviceInput.h"

#include "config/GameInput.h"
#include "engine/core/Scene.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputStack.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

SDL_Event KeyEvent(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, float dx = 0, float dy = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.dx = dx;
    e.tfinger.dy = dy;
    return e;
}

// The on-screen controls shown, as in play: a canvas with the touch controls.
struct Devices : ::testing::Test {
    DeviceInput input;
    Scene scene;
    SceneObject& controls = scene.CreateObject("controls");
    TouchControls& touch = scene.CreateObject("touch", &controls.transform()).Add<TouchControls>();
    Devices() { controls.Add<Canvas>(); }
    void SetUp() override {
        GameInput::Install();
        InputFeed::Reset();
        Screen::width = 1000;
        Screen::height = 500;
    }
    void TearDown() override { InputFeed::Reset(); }
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginFrame();
        for (const SDL_Event& e : events) input.Handle(e);
        input.EndFrame();
    }
};

}  // namespace

TEST_F(Devices, KeysDriveTheMoveAxesAndTheNamedButtons) {
    struct Case { SDL_Keycode key; const char* axis; float value; };
    for (auto [key, axis, value] : {Case{SDLK_w, "Vertical", 1}, Case{SDLK_UP, "Vertical", 1},
                                    Case{SDLK_s, "Vertical", -1}, Case{SDLK_a, "Horizontal", -1},
                                    Case{SDLK_RIGHT, "Horizontal", 1}}) {
        SCOPED_TRACE(key);
        Frame({KeyEvent(key, true)});
        EXPECT_EQ(Input::Axis(axis), value);
        Frame({KeyEvent(key, false)});
        EXPECT_EQ(Input::Axis(axis), 0.0f);
    }
    Frame({KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_g, true), KeyEvent(SDLK_e, true),
           KeyEvent(SDLK_ESCAPE, true), KeyEvent(SDLK_SLASH, true)});
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    EXPECT_TRUE(Input::ButtonPressed("Glimball"));
    EXPECT_TRUE(Input::Pressed(Key::E));
    EXPECT_TRUE(Input::Pressed(Key::Escape));
    EXPECT_TRUE(Input::Pressed(Key::Slash));
}

TEST_F(Devices, MouseMotionLooksOnlyWhileThePointerIsLocked) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 100;
    motion.motion.y = 100;
    motion.motion.xrel = 10;
    motion.motion.yrel = -20;   // up the screen
    Input::cursorLocked = true;
    Frame({motion});
    EXPECT_GT(Input::Axis("Mouse X"), 0.0f);
    EXPECT_GT(Input::Axis("Mouse Y"), 0.0f);
    Frame({});
    EXPECT_EQ(Input::Axis("Mouse X"), 0.0f);   // a still mouse reads 0 again
    Input::cursorLocked = false;
    Frame({motion});
    EXPECT_EQ(Input::Axis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::pointer().y, 400.0f);   // from the bottom of a 500 pixel window
}

TEST_F(Devices, MouseButtonsArePointerButtonsZeroAndOne) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    Input::cursorLocked = true;
    Frame({press});
    EXPECT_TRUE(Input::MousePressed(1));
    press.button.button = SDL_BUTTON_LEFT;
    Frame({press});
    EXPECT_TRUE(Input::MousePressed(0));
    Input::cursorLocked = false;
}

// A held pointer is hidden but SDL still moves its position: a click to dig must not press
// whatever GUI button lies under that unseen spot, so the mouse points at the screen centre.
// A finger still presses where it touches.
TEST_F(Devices, AHeldMousePointerStaysAtTheScreenCentre) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 950;
    motion.motion.y = 20;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 30;
    press.button.y = 480;
    Input::cursorLocked = true;
    for (const SDL_Event& e : {motion, press}) {
        SCOPED_TRACE(e.type);
        Frame({e});
        EXPECT_EQ(Input::pointer().x, 500.0f);
        EXPECT_EQ(Input::pointer().y, 250.0f);
    }
    Frame({Finger(SDL_FINGERDOWN, 1, 0.9f, 0.1f)});
    EXPECT_EQ(Input::pointer().x, 900.0f);
    EXPECT_EQ(Input::pointer().y, 450.0f);
    Frame({Finger(SDL_FINGERUP, 1, 0.9f, 0.1f)});
    Input::cursorLocked = false;
    Frame({motion});
    EXPECT_EQ(Input::pointer().x, 950.0f);   // free again: the pointer is where the mouse is
}

// The click that locks the pointer is pressed unlocked and released locked: the mouse finger it
// put on the joystick must still lift, or the player would walk on by themselves.
TEST_F(Devices, AMouseReleaseAfterThePointerLockedLiftsTheMouseFinger) {
    auto button = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 100;   // the joystick, on the left third
        e.button.y = 300;
        return e;
    };
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 100;
    drag.motion.y = 210;
    drag.motion.yrel = -90;
    Frame({button(SDL_MOUSEBUTTONDOWN), drag});
    EXPECT_GT(Input::Axis("Vertical"), 0.5f);
    Input::cursorLocked = true;
    Frame({button(SDL_MOUSEBUTTONUP)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    Input::cursorLocked = false;
}

TEST_F(Devices, TouchControlsJoystickOnTheLeftLookOnTheRightJumpButton) {
    // A finger pressed in the left third and dragged up walks forward.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.6f)});
    Frame({Finger(SDL_FINGERMOTION, 1, 0.1f, 0.6f - 90.0f / 500.0f)});
    EXPECT_NEAR(Input::Axis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::Axis("Horizontal"), 0.0f, 1e-4f);

    // A second finger drags the look on the right while the first still steers.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.6f, 0.3f)});
    Frame({Finger(SDL_FINGERMOTION, 2, 0.62f, 0.3f, 0.02f, 0)});
    EXPECT_GT(Input::Axis("Mouse X"), 0.0f);
    EXPECT_NEAR(Input::Axis("Vertical"), 1.0f, 1e-4f);

    Frame({Finger(SDL_FINGERUP, 1, 0.1f, 0.4f)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);

    const Rect jump = TouchControls::JumpButtonRect();
    Frame({Finger(SDL_FINGERDOWN, 3, jump.center().x / 1000.0f, jump.center().y / 500.0f)});
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    Frame({Finger(SDL_FINGERUP, 3, 0, 0)});
    EXPECT_TRUE(Input::ButtonReleased("Jump"));
}

TEST_F(Devices, HiddenControlsDoNotSteer) {
    touch.object().SetOn(false);
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.6f)});
    Frame({Finger(SDL_FINGERMOTION, 1, 0.1f, 0.2f)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
}

TEST_F(Devices, PressesOnWidgetsDoNotSteer) {
    Button& button = scene.CreateObject("button", &controls.transform()).Add<Button>();
    button.anchor = {0.1f, 0.4f};   // under the finger, in the joystick's third
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.6f)});
    Frame({Finger(SDL_FINGERMOTION, 1, 0.1f, 0.2f)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::MouseHeld(0));   // the GUI still sees the press
}

TEST_F(Devices, AGameControllerMovesLooksJumpsAndThrows) {
    auto axis = [](Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    };
    auto button = [](Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = which;
        return e;
    };
    Frame({axis(SDL_CONTROLLER_AXIS_LEFTY, -32767), axis(SDL_CONTROLLER_AXIS_LEFTX, 2000),
           axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), button(SDL_CONTROLLER_BUTTON_A, true),
           button(SDL_CONTROLLER_BUTTON_X, true)});
    EXPECT_EQ(Input::Axis("Vertical"), 1.0f);     // stick pushed away: forward
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);   // a small tilt is inside the dead zone
    EXPECT_GT(Input::Axis("Mouse X"), 0.0f);
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    EXPECT_TRUE(Input::ButtonPressed("Glimball"));
    Frame({axis(SDL_CONTROLLER_AXIS_LEFTY, 0), button(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::ButtonReleased("Jump"));
}

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

}  // namespace

// On a desktop the free mouse works the on-screen controls as a finger does: a click on the jump
// button jumps, a drag on the left third walks, and neither is a click that takes the pointer.
TEST_F(Devices, TheFreeMouseClicksTheJumpButtonAndDragsTheJoystickAsAFingerWould) {
    const Rect jump = TouchControls::JumpButtonRect();
    const int jx = static_cast<int>(jump.center().x), jy = static_cast<int>(jump.center().y);
    for (int click = 0; click < 2; ++click) {   // and again: the first click left the pointer free
        SCOPED_TRACE(click);
        Frame({MouseButton(SDL_MOUSEBUTTONDOWN, jx, jy)});
        EXPECT_TRUE(Input::ButtonPressed("Jump"));
        EXPECT_TRUE(TouchControls::pad.jumpHeld);
        Frame({MouseButton(SDL_MOUSEBUTTONUP, jx, jy)});
        EXPECT_TRUE(Input::ButtonReleased("Jump"));
        EXPECT_FALSE(InputStack::lookWanted());
    }

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 300)});
    EXPECT_TRUE(TouchControls::pad.joystickHeld);
    Frame({MouseMotion(130, 210, 30, -90)});   // up the screen and a little right
    EXPECT_EQ(Input::Axis("Vertical"), 1.0f);   // dragged past the joystick's edge: a full push
    EXPECT_NEAR(Input::Axis("Horizontal"), 30.0f / TouchControls::JoystickRadiusPixels(), 1e-4f);
    EXPECT_EQ(Input::Axis("Mouse X"), 0.0f);   // the joystick walks; it does not turn the view
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 130, 210)});
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_FALSE(TouchControls::pad.joystickHeld);
    EXPECT_FALSE(InputStack::lookWanted());
}

// A window drawn at two pixels a point (a phone's browser, a high-density screen): SDL says where
// the mouse is in points, the game in pixels.
TEST_F(Devices, TheMouseIsInPixelsWhereAPointHasSeveral) {
    input.pointScale = 2.0f;
    const Rect jump = TouchControls::JumpButtonRect();
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, static_cast<int>(jump.center().x / 2), static_cast<int>(jump.center().y / 2))});
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 0, 0), MouseMotion(100, 50, 0, 0)});
    EXPECT_EQ(Input::pointer(), Vector3(200.0f, 500.0f - 100.0f, 0.0f));
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 50, 150)});   // left third, in pixels (100, 300)
    Frame({MouseMotion(65, 105, 15, -45)});
    EXPECT_EQ(Input::Axis("Vertical"), 1.0f);
    EXPECT_NEAR(Input::Axis("Horizontal"), 30.0f / TouchControls::JoystickRadiusPixels(), 1e-4f);
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 65, 105)});
}

// The free mouse's click on the look area is the world's (it takes the pointer for looking
// around); one on a widget is the widget's and works neither the controls nor the world.
TEST_F(Devices, AFreeMouseClickOnTheLookAreaIsTheWorldsAndOneOnAWidgetIsNobodyElses) {
    Button& button = scene.CreateObject("button", &controls.transform()).Add<Button>();
    button.anchor = {0.1f, 0.4f};
    struct Case { const char* name; int x, y; bool world; };
    for (auto [name, x, y, world] : {Case{"look area", 700, 200, true}, {"widget", 100, 300, false}}) {
        SCOPED_TRACE(name);
        InputStack::Reset();
        Frame({MouseButton(SDL_MOUSEBUTTONDOWN, x, y)});
        EXPECT_EQ(InputStack::lookWanted(), world);
        EXPECT_FALSE(TouchControls::pad.joystickHeld);
        Frame({MouseButton(SDL_MOUSEBUTTONUP, x, y)});
        EXPECT_FALSE(Input::ButtonHeld("Jump"));
    }
}

// The device layer knows no names of its own: another configuration, other names and bindings.
TEST_F(Devices, WhatFeedsWhatComesFromTheInstalledBindings) {
    InputConfig config;
    config.axes = {"Strafe", "Turn", "Tilt"};
    config.buttons = {"Hop", "Duck"};
    config.bindings.keyAxes = {{Key::Q, "Strafe", -1.0f}, {Key::E, "Strafe", 1.0f}, {Key::Z, "Strafe", -1.0f}};
    config.bindings.keyButtons = {{Key::H, "Hop"}};
    config.bindings.touchButton = "Duck";
    config.bindings.touchJoystick = {"Strafe", ""};
    config.bindings.padButtons = {{PadButton::B, "Hop"}};
    config.bindings.padKeys = {{PadButton::Y, Key::Tab}};
    config.bindings.padSticks = {{PadStick::Right, {"Turn", "Tilt"}, 2.0f}};
    InputConfig::Install(config);

    Frame({KeyEvent(SDLK_q, true), KeyEvent(SDLK_z, true), KeyEvent(SDLK_h, true)});
    EXPECT_EQ(Input::Axis("Strafe"), -1.0f);   // two keys pushing the same way count once
    EXPECT_TRUE(Input::ButtonPressed("Hop"));
    Frame({KeyEvent(SDLK_z, false), KeyEvent(SDLK_e, true)});
    EXPECT_EQ(Input::Axis("Strafe"), 1.0f);    // letting go of one of them lets go of the way
    Frame({KeyEvent(SDLK_e, false), KeyEvent(SDLK_SPACE, true)});
    EXPECT_EQ(Input::Axis("Strafe"), 0.0f);
    EXPECT_TRUE(Input::Pressed(Key::Space));   // still a key, bound to nothing

    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;
    stick.caxis.value = 32767;
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    SDL_Event y = b;
    y.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    Frame({stick, b, y});
    EXPECT_EQ(Input::Axis("Turn"), 2.0f);
    EXPECT_TRUE(Input::ButtonHeld("Hop"));
    EXPECT_TRUE(Input::Pressed(Key::Tab));

    const Rect button = TouchControls::JumpButtonRect();
    Frame({Finger(SDL_FINGERDOWN, 1, button.center().x / 1000.0f, button.center().y / 500.0f)});
    EXPECT_TRUE(Input::ButtonPressed("Duck"));
    Frame({Finger(SDL_FINGERUP, 1, 0, 0), Finger(SDL_FINGERDOWN, 2, 0.1f, 0.6f)});
    Frame({Finger(SDL_FINGERMOTION, 2, 0.1f + 180.0f / 1000.0f, 0.6f)});
    EXPECT_EQ(Input::Axis("Strafe"), 1.0f);   // the joystick's push is held within one
}

TEST_F(Devices, WithNoTouchButtonBoundTheButtonCornerIsLookArea) {
    InputConfig config;
    config.axes = {"Turn"};
    config.bindings.touchLook = {"Turn", ""};
    InputConfig::Install(config);
    const Rect button = TouchControls::JumpButtonRect();
    const float x = button.center().x / 1000.0f, y = button.center().y / 500.0f;
    Frame({Finger(SDL_FINGERDOWN, 1, x, y)});
    Frame({Finger(SDL_FINGERMOTION, 1, x + 0.01f, y, 0.01f, 0)});
    EXPECT_GT(Input::Axis("Turn"), 0.0f);
}

// While the map's canvas shows its stick, the joystick moves the map instead of walking, a drag on
// the right turns nothing and the jump corner jumps nothing.
TEST_F(Devices, TheShownControlsLayoutSaysWhatTheFingersFeed) {
    touch.object().SetOn(false);   // the world's controls are put away while the map shows
    SceneObject& canvas = scene.CreateObject("map canvas");
    canvas.Add<Canvas>();
    scene.CreateObject("map stick", &canvas.transform()).Add<TouchControls>().layout = GameInput::kMapLayout;
    Frame({Finger(SDL_FINGERDOWN, 1, 0.1f, 0.6f)});
    Frame({Finger(SDL_FINGERMOTION, 1, 0.1f + 90.0f / 1000.0f, 0.6f - 90.0f / 500.0f)});
    EXPECT_NEAR(Input::Axis(GameInput::kHorizontalMap), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::Axis(GameInput::kVerticalMap), 1.0f, 1e-4f);
    EXPECT_EQ(Input::Axis(GameInput::kHorizontal), 0.0f);
    EXPECT_EQ(Input::Axis(GameInput::kVertical), 0.0f);
    Frame({Finger(SDL_FINGERDOWN, 2, 0.6f, 0.3f)});
    Frame({Finger(SDL_FINGERMOTION, 2, 0.62f, 0.3f, 0.02f, 0)});
    EXPECT_EQ(Input::Axis(GameInput::kMouseX), 0.0f);
    const Rect jump = TouchControls::JumpButtonRect();
    Frame({Finger(SDL_FINGERDOWN, 3, jump.center().x / 1000.0f, jump.center().y / 500.0f)});
    EXPECT_FALSE(Input::ButtonHeld(GameInput::kJump));
    Frame({Finger(SDL_FINGERUP, 1, 0, 0), Finger(SDL_FINGERUP, 2, 0, 0), Finger(SDL_FINGERUP, 3, 0, 0)});
    EXPECT_EQ(Input::Axis(GameInput::kHorizontalMap), 0.0f);
}
