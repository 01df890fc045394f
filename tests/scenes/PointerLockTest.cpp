/*
 * Drives PointerLock on a scene with one player object, using scripted keys, mouse buttons and
 * focus changes, and checks when the cursor is held and when it is free. In every frame the loop
 * calls the fixture's ReadEvents hook, which feeds the events scripted for that frame number; the
 * tests then read the outcome from the static cursor flags of Input. Scene, time, input and
 * SceneState are shared by the whole process, so SetUp resets them before it makes the player.
 */
#include <gtest/gtest.h>

#include "config/GameInput.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "state/SceneState.h"
#include "scenes/PointerLock.h"

using engine::Input;

namespace {

class PointerLockTest : public ::testing::Test, public engine::FrameHooks {
protected:
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        GameInput::Install();
        engine::InputFeed::Reset();
        SceneState::Reset();
        loop.AddHooks(*this);
        engine::SceneLoader::GetActiveScene().CreateObject("Player").Add<PointerLock>();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
    }
    // The counter starts at 0 and moves on after feeding, so an event scripted for frame 4 arrives
    // in the fifth frame run.
    void ReadEvents() override { input.Feed(frame++); }
    void Frames(int count) { loop.RunFrames(count, 0.02f); }
    // Locked and Free are not opposites: a cursor that is locked but still visible is neither, so
    // a half-done switch fails both.
    static bool Locked() { return Input::cursorLocked && !Input::cursorVisible; }
    static bool Free() { return !Input::cursorLocked && Input::cursorVisible; }

    engine::ScriptedInput input;
    engine::Loop loop;
    int frame = 0;
};

}  // namespace

TEST_F(PointerLockTest, FreeWhileLoadingHeldOnceLoadingEndsAndGivenBackWithEscape) {
    input.TapKey(4, engine::Key::Escape).TapKey(8, engine::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Free());
    SceneState::current.load_end = true;
    Frames(1);
    EXPECT_TRUE(Locked());
    Frames(2);   // frame 4: Escape
    EXPECT_TRUE(Free());
    Frames(4);   // loading's end takes the pointer only once; Escape on a free pointer keeps it free
    EXPECT_TRUE(Free());
}

TEST_F(PointerLockTest, AClickTakesThePointerWhenTheButtonIsLetGo) {
    // Frames(3) runs frames 0 to 2, with the button down from frame 1; the release comes only with
    // frame 3.
    input.PressMouseButton(1, 0).ReleaseMouseButton(3, 0);
    Frames(3);
    EXPECT_TRUE(Free());   // still held: the on-screen controls own the press
    Frames(1);
    EXPECT_TRUE(Locked());
}

TEST_F(PointerLockTest, LosingTheWindowFocusGivesThePointerBack) {
    SceneState::current.load_end = true;
    Frames(1);
    ASSERT_TRUE(Locked());
    loop.BroadcastFocusChanged(false);
    EXPECT_TRUE(Free());
    loop.BroadcastFocusChanged(true);
    EXPECT_TRUE(Free());   // back by a click, not by itself
}

// The free mouse working the on-screen jump button or joystick is not a click into the world.
TEST_F(PointerLockTest, AClickOnTheOnScreenControlsLeavesThePointerFree) {
    struct Case { const char* name; bool onControls; bool locked; };
    for (auto [name, onControls, locked] : {Case{"on the controls", true, false},
                                            {"in the world", false, true}}) {
        SCOPED_TRACE(name);
        PointerLock::Release();
        engine::TouchControls::pad.mouseOnControls = onControls;
        // The tap is scripted for the frame about to run, since the counter has already moved on
        // when the second case starts.
        input.TapMouseButton(frame, 0);
        Frames(1);
        EXPECT_EQ(Locked(), locked);
        EXPECT_EQ(Free(), !locked);
    }
    engine::TouchControls::pad = {};
}
