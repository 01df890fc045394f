// The immediate-mode calls headless: where their rectangles land and what the pointer does.
#include "engine/gui/GUI.h"

#include "engine/gui/Event.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Begins a new GUI frame and then sets the event, which the GUI calls that follow will answer to.
void Pointer(EventType type, Vector2 at, Vector2 delta = {0, 0}) {
    GUI::BeginFrame();
    Event::SetCurrent({type, at, delta, 0});
}

}  // namespace

// A click: the press began inside the button and ends inside it, by a release or a tap within
// the frame. The press going down, a drag, a press that began outside or ends outside: none.
TEST(GUI, ButtonsAnswerOnlyAClickInsideThem) {
    struct Case { EventType type; Vector2 from, at; bool tap, clicked; };
    for (auto [type, from, at, tap, clicked] : {Case{EventType::MouseUp, {15, 15}, {15, 15}, false, true},
                                                {EventType::MouseDown, {15, 15}, {15, 15}, true, true},
                                                {EventType::MouseDown, {15, 15}, {15, 15}, false, false},
                                                {EventType::MouseUp, {35, 15}, {15, 15}, false, false},
                                                {EventType::MouseUp, {15, 15}, {35, 15}, false, false},
                                                {EventType::MouseDrag, {15, 15}, {15, 15}, false, false},
                                                {EventType::Repaint, {15, 15}, {15, 15}, false, false}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(type) << " from " << from.x << " at " << at.x);
        GUI::BeginFrame();
        Event::SetCurrent({type, at, {0, 0}, 0, from, tap});
        EXPECT_EQ(GUI::Button({10, 10, 20, 20}, "ok"), clicked);
    }
}

TEST(GUI, ScrollViewRowsOfCellsMoveWithTheScrollAndStayInsideTheContent) {
    // An aspect of 1 makes a cell as wide as it is high, so the second one in a row starts at x =
    // 50.
    GUI::cellHeight = 50;
    Pointer(EventType::Repaint, {0, 0});
    const Vector2 scroll = GUI::BeginScrollView({100, 100, 200, 100}, {0, 30}, {0, 0, 200, 400});
    GUI::BeginHorizontal();
    const Rect first = GUI::GetAspectRect(1);
    const Rect second = GUI::GetAspectRect(1);
    GUI::EndHorizontal();
    GUI::BeginHorizontal();
    GUI::GetAspectRect(1);
    GUI::EndHorizontal();
    GUI::Box(first);
    GUI::EndScrollView();
    EXPECT_EQ(scroll, Vector2(0, 30));
    EXPECT_EQ(second, (Rect{50, 0, 50, 50}));
    // The view's top plus the cell's y less the scroll: 100 + 0 - 30 = 70.
    EXPECT_EQ(GUI::calls().back().rect, (Rect{100, 70, 50, 50}));   // moved up by the scroll

    Pointer(EventType::MouseDrag, {150, 150}, {0, -500});   // a long drag up: no further than the end
    // The drag asks for 30 + 500 = 530, but content 400 high in a view of 100 can scroll by 300 at
    // most.
    EXPECT_EQ(GUI::BeginScrollView({100, 100, 200, 100}, {0, 30}, {0, 0, 200, 400}), Vector2(0, 300));
    GUI::EndScrollView();
}

// What a scroll view has scrolled out of sight is neither listed nor pressed: a press beside the
// view never reaches a tile hidden there.
TEST(GUI, AScrollViewHidesAndGuardsWhatLiesOutsideIt) {
    GUI::BeginFrame();
    GUI::BeginScrollView({0, 0, 100, 100}, {0, 0}, {0, 0, 100, 300});
    const bool shown = GUI::Target({0, 20, 50, 50});
    const bool hidden = GUI::Target({0, 150, 50, 50});
    GUI::EndScrollView();
    EXPECT_FALSE(shown || hidden);
    ASSERT_EQ(GUI::calls().size(), 2u);   // the view and the tile in it
    EXPECT_EQ(GUI::calls()[1].rect.y, 20.0f);
}
