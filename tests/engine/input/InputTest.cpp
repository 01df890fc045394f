#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputFeed;
using engine::Key;

class InputTest : public testing::Test {
protected:
    void SetUp() override { InputFeed::Reset(); }
    void TearDown() override { InputFeed::Reset(); }
};

TEST_F(InputTest, ButtonIsDownOnlyInItsFirstFrameAndUpOnlyInTheFrameItIsReleased) {
    struct Frame { bool press, release, held, down, up; };
    const Frame frames[] = {
        {false, false, false, false, false},
        {true, false, true, true, false},     // pressed
        {false, false, true, false, false},   // still held: no second "down"
        {true, false, true, false, false},    // the device repeats the press: still no "down"
        {false, true, false, false, true},    // released
        {false, false, false, false, false},
    };
    for (int i = 0; i < std::ssize(frames); ++i) {
        SCOPED_TRACE(i);
        InputFeed::BeginFrame();
        if (frames[i].press) InputFeed::PressButton("Jump");
        if (frames[i].release) InputFeed::ReleaseButton("Jump");
        EXPECT_EQ(Input::GetButton("Jump"), frames[i].held);
        EXPECT_EQ(Input::GetButtonDown("Jump"), frames[i].down);
        EXPECT_EQ(Input::GetButtonUp("Jump"), frames[i].up);
        EXPECT_FALSE(Input::GetButtonDown("Glimball"));
    }
}

TEST_F(InputTest, TapWithinOneFrameReadsDownAndUpButNotHeld) {
    // The on-screen catch control sends the slash key as a press and release between two frames.
    InputFeed::BeginFrame();
    InputFeed::PressKey(Key::Slash);
    InputFeed::ReleaseKey(Key::Slash);
    EXPECT_TRUE(Input::GetKeyDown(Key::Slash));
    EXPECT_TRUE(Input::GetKeyUp(Key::Slash));
    EXPECT_FALSE(Input::GetKey(Key::Slash));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));

    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Slash));
    EXPECT_FALSE(Input::GetKeyUp(Key::Slash));
}

TEST_F(InputTest, KeysKeepTheEngineKeyCodes) {
    EXPECT_EQ(static_cast<int>(Key::Escape), 27);
    EXPECT_EQ(static_cast<int>(Key::Slash), 47);
    EXPECT_EQ(static_cast<int>(Key::E), 'e');
}

TEST_F(InputTest, AxesKeepTheirValueUntilSetAgain) {
    InputFeed::BeginFrame();
    InputFeed::SetAxis("Horizontal", 0.75f);
    InputFeed::SetAxis("Mouse Y", -3.5f);   // look deltas are not clamped
    InputFeed::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.75f);
    EXPECT_EQ(Input::GetAxis("Mouse Y"), -3.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    InputFeed::SetAxis("Horizontal", 0.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, EveryNamedAxisOfTheGameIsKnown) {
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "HorizontalMap",
                             "VerticalMap"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        InputFeed::SetAxis(name, 0.5f);
        EXPECT_EQ(Input::GetAxis(name), 0.5f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(InputTest, NotANumberOnAnAxisReadsZero) {
    InputFeed::SetAxis("Vertical", 1.0f);
    InputFeed::SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownNamesReadNothingAndAreReportedOnce) {
    testing::internal::CaptureStderr();
    InputFeed::PressButton("Jmup");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Jmup"));
        EXPECT_FALSE(Input::GetButtonDown("Jmup"));
        EXPECT_EQ(Input::GetAxis("Horizonal"), 0.0f);
        EXPECT_FALSE(Input::GetMouseButtonDown(7));
        EXPECT_FALSE(Input::GetKeyDown(static_cast<Key>(100000)));
    }
    std::string log = testing::internal::GetCapturedStderr();
    auto count = [&](const std::string& text) {
        int n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\"Jmup\""), 1) << log;
    EXPECT_EQ(count("\"Horizonal\""), 1) << log;
    EXPECT_EQ(count("\"7\""), 1) << log;
    EXPECT_EQ(count("\"100000\""), 1) << log;
}

TEST_F(InputTest, PointerButtonsAndPositionForASwipe) {
    InputFeed::BeginFrame();
    InputFeed::MovePointer({640.0f, 100.0f});
    InputFeed::PressMouseButton(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(640.0f, 100.0f, 0.0f));

    InputFeed::BeginFrame();
    InputFeed::MovePointer({650.0f, 500.0f});
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    InputFeed::ReleaseMouseButton(0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().y, 500.0f);
}

TEST_F(InputTest, ResetReleasesEverythingAndShowsTheCursor) {
    InputFeed::PressButton("Glimball");
    InputFeed::PressKey(Key::E);
    InputFeed::SetAxis("HorizontalMap", 1.0f);
    Input::cursorVisible = false;
    Input::cursorLocked = true;
    InputFeed::Reset();
    EXPECT_FALSE(Input::GetButton("Glimball"));
    EXPECT_FALSE(Input::GetKey(Key::E));
    EXPECT_EQ(Input::GetAxis("HorizontalMap"), 0.0f);
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
}

TEST_F(InputTest, ScriptPlaysEachFrameEventsInOrder) {
    engine::ScriptedInput script;
    script.ReleaseButton(5, "Jump")   // added out of order on purpose
        .SetAxis(1, "Horizontal", 1.0f)
        .PressButton(2, "Jump")
        .TapButton(3, "Glimball")
        .TapKey(3, Key::Escape)
        .MovePointer(4, {10.0f, 20.0f})
        .TapMouseButton(4, 1)
        .SetAxis(6, "Horizontal", 0.0f);
    EXPECT_EQ(script.LastFrame(), 6);

    struct Expect { float horizontal; bool jumpHeld, jumpDown, glimballDown, escapeDown, rightDown; };
    const Expect frames[] = {
        {0.0f, false, false, false, false, false},  // 0
        {1.0f, false, false, false, false, false},  // 1
        {1.0f, true, true, false, false, false},    // 2
        {1.0f, true, false, true, true, false},     // 3
        {1.0f, true, false, false, false, true},    // 4
        {1.0f, false, false, false, false, false},  // 5
        {0.0f, false, false, false, false, false},  // 6
        {0.0f, false, false, false, false, false},  // 7: after the script
    };
    for (int frame = 0; frame < std::ssize(frames); ++frame) {
        SCOPED_TRACE(frame);
        script.Feed(frame);
        const Expect& e = frames[frame];
        EXPECT_EQ(Input::GetAxis("Horizontal"), e.horizontal);
        EXPECT_EQ(Input::GetButton("Jump"), e.jumpHeld);
        EXPECT_EQ(Input::GetButtonDown("Jump"), e.jumpDown);
        EXPECT_EQ(Input::GetButtonDown("Glimball"), e.glimballDown);
        EXPECT_EQ(Input::GetKeyDown(Key::Escape), e.escapeDown);
        EXPECT_EQ(Input::GetMouseButtonDown(1), e.rightDown);
    }
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(InputTest, ScriptReleaseInsideTheFrameOfAPressStillShowsTheRelease) {
    engine::ScriptedInput script;
    script.PressButton(0, "Jump").ReleaseButton(1, "Jump").PressButton(1, "Jump");
    script.Feed(0);
    script.Feed(1);
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
}

}  // namespace
