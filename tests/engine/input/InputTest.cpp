/*
 * Feeds events through InputFeed and checks what Input answers for them, using the button and axis
 * names that GameInput::Install sets up. Both sides are static, so their state outlives a test and
 * the fixture resets it before and after each one. A frame goes in a fixed order: BeginFrame, then
 * the events, then the reads. BeginFrame ends the pressed and released answers of the frame
 * before, while held buttons and axis values carry on. The last two tests let a ScriptedInput feed
 * the events by frame number instead.
 */
#include "config/GameInput.h"
#include "engine/core/Debug.h"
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
    void SetUp() override {
        // The names must be installed before a test feeds anything, because an event under an
        // unknown name changes nothing and is logged. Reset keeps the installed names, so it can
        // follow.
        GameInput::Install();
        InputFeed::Reset();
    }
    void TearDown() override { InputFeed::Reset(); }
};

TEST_F(InputTest, ButtonIsDownOnlyInItsFirstFrameAndUpOnlyInTheFrameItIsReleased) {
    // The first two fields are the events fed in a frame, the last three are the answers expected
    // after them. State runs on from row to row, so the order of the rows matters.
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
        // This has to come before the events: run after them, it would wipe the press just fed.
        // Row 1 presses and reads down; in row 2 this call ends the down while held stays true.
        InputFeed::BeginFrame();
        if (frames[i].press) InputFeed::PressButton("Jump");
        if (frames[i].release) InputFeed::ReleaseButton("Jump");
        EXPECT_EQ(Input::ButtonHeld("Jump"), frames[i].held);
        EXPECT_EQ(Input::ButtonPressed("Jump"), frames[i].down);
        EXPECT_EQ(Input::ButtonReleased("Jump"), frames[i].up);
        // A button that nobody touches must stay up, so a press is not credited to another name.
        EXPECT_FALSE(Input::ButtonPressed("Glimball"));
    }
}

TEST_F(InputTest, TapWithinOneFrameReadsDownAndUpButNotHeld) {
    // The on-screen catch control sends the slash key as a press and release between two frames.
    InputFeed::BeginFrame();
    // No BeginFrame stands between press and release, so both edges belong to one frame and both
    // are kept, while held follows the last event and reads false.
    InputFeed::PressKey(Key::Slash);
    InputFeed::ReleaseKey(Key::Slash);
    EXPECT_TRUE(Input::Pressed(Key::Slash));
    EXPECT_TRUE(Input::Released(Key::Slash));
    EXPECT_FALSE(Input::Held(Key::Slash));
    EXPECT_FALSE(Input::Pressed(Key::Escape));

    InputFeed::BeginFrame();
    EXPECT_FALSE(Input::Pressed(Key::Slash));
    EXPECT_FALSE(Input::Released(Key::Slash));
}

TEST_F(InputTest, KeysKeepTheEngineKeyCodes) {
    EXPECT_EQ(static_cast<int>(Key::Escape), 27);
    EXPECT_EQ(static_cast<int>(Key::Slash), 47);
    // The code is that of the small letter, 101, not of the capital, 69.
    EXPECT_EQ(static_cast<int>(Key::E), 'e');
}

TEST_F(InputTest, AxesKeepTheirValueUntilSetAgain) {
    InputFeed::BeginFrame();
    InputFeed::SetAxis("Horizontal", 0.75f);
    InputFeed::SetAxis("Mouse Y", -3.5f);   // look deltas are not clamped
    InputFeed::BeginFrame();
    // An axis is a level and not an edge, so BeginFrame leaves it alone. Whoever feeds it must set
    // 0 to bring it back to rest, as the end of this test does.
    EXPECT_EQ(Input::Axis("Horizontal"), 0.75f);
    EXPECT_EQ(Input::Axis("Mouse Y"), -3.5f);
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    InputFeed::SetAxis("Horizontal", 0.0f);
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);
}

TEST_F(InputTest, EveryNamedAxisOfTheGameIsKnown) {
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "HorizontalMap",
                             "VerticalMap"}) {
        SCOPED_TRACE(name);
        // A fresh capture for each name, so a logged line can be blamed on the name in the trace.
        engine::Debug::Capture log;
        InputFeed::SetAxis(name, 0.5f);
        EXPECT_EQ(Input::Axis(name), 0.5f);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(InputTest, NotANumberOnAnAxisReadsZero) {
    // The axis starts at 1 so that the zero below shows the second call took effect; had it been
    // ignored, the axis would still read 1.
    InputFeed::SetAxis("Vertical", 1.0f);
    InputFeed::SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
}

TEST_F(InputTest, UnknownNamesReadNothingAndAreReportedOnce) {
    engine::Debug::Capture captured;
    InputFeed::PressButton("Jmup");
    // With the press above, "Jmup" is used seven times in all, and the other three wrong names
    // three times each, yet each may be logged once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::ButtonHeld("Jmup"));
        EXPECT_FALSE(Input::ButtonPressed("Jmup"));
        EXPECT_EQ(Input::Axis("Horizonal"), 0.0f);
        EXPECT_FALSE(Input::MousePressed(7));
        EXPECT_FALSE(Input::Pressed(static_cast<Key>(100000)));
    }
    std::string log;
    for (const auto& line : captured.lines()) log += line.text + '\n';
    // Counts occurrences in the joined log, moving on one character after each hit. The searched
    // text includes the quotation marks, so "7" cannot match a digit inside some other number.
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
    EXPECT_TRUE(Input::MousePressed(0));
    EXPECT_FALSE(Input::MousePressed(1));
    // The pointer is fed as two coordinates and read as three, with z at 0.
    EXPECT_EQ(Input::pointer(), engine::Vector3(640.0f, 100.0f, 0.0f));

    InputFeed::BeginFrame();
    InputFeed::MovePointer({650.0f, 500.0f});
    // Moving the pointer does not disturb the button: it stays held from the frame before, and
    // only its pressed answer has ended.
    EXPECT_TRUE(Input::MouseHeld(0));
    EXPECT_FALSE(Input::MousePressed(0));
    InputFeed::ReleaseMouseButton(0);
    EXPECT_TRUE(Input::MouseReleased(0));
    EXPECT_FALSE(Input::MouseHeld(0));
    EXPECT_EQ(Input::pointer().y, 500.0f);
}

TEST_F(InputTest, ResetReleasesEverythingAndShowsTheCursor) {
    InputFeed::PressButton("Glimball");
    InputFeed::PressKey(Key::E);
    InputFeed::SetAxis("HorizontalMap", 1.0f);
    // Both cursor flags are set to the opposite of their rest values, so the checks below fail
    // unless Reset writes them.
    Input::cursorVisible = false;
    Input::cursorLocked = true;
    InputFeed::Reset();
    EXPECT_FALSE(Input::ButtonHeld("Glimball"));
    EXPECT_FALSE(Input::Held(Key::E));
    EXPECT_EQ(Input::Axis("HorizontalMap"), 0.0f);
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
    // The highest frame number that has an event, although the script was begun with frame 5.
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
        // Feed takes the place of BeginFrame and the single events: the Jump press of frame 2 no
        // longer reads as down in frame 3. Frame 7 has no events and still ends the edges of the
        // frame before.
        script.Feed(frame);
        const Expect& e = frames[frame];
        EXPECT_EQ(Input::Axis("Horizontal"), e.horizontal);
        EXPECT_EQ(Input::ButtonHeld("Jump"), e.jumpHeld);
        EXPECT_EQ(Input::ButtonPressed("Jump"), e.jumpDown);
        EXPECT_EQ(Input::ButtonPressed("Glimball"), e.glimballDown);
        EXPECT_EQ(Input::Pressed(Key::Escape), e.escapeDown);
        EXPECT_EQ(Input::MousePressed(1), e.rightDown);
    }
    // Set in frame 4 and still there after frame 7, since the pointer keeps its place like an
    // axis.
    EXPECT_EQ(Input::pointer(), engine::Vector3(10.0f, 20.0f, 0.0f));
}

TEST_F(InputTest, ScriptReleaseInsideTheFrameOfAPressStillShowsTheRelease) {
    engine::ScriptedInput script;
    // Events of one frame play in the order they were added. In frame 1 the release ends the hold
    // from frame 0, then the press starts a new one, so all three answers are true. The other way
    // round, the press would be a mere repeat and the button would end up released.
    script.PressButton(0, "Jump").ReleaseButton(1, "Jump").PressButton(1, "Jump");
    script.Feed(0);
    script.Feed(1);
    EXPECT_TRUE(Input::ButtonReleased("Jump"));
    EXPECT_TRUE(Input::ButtonPressed("Jump"));
    EXPECT_TRUE(Input::ButtonHeld("Jump"));
}

}  // namespace
