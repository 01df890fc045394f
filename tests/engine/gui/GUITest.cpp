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

TEST(GUI, ButtonsAnswerOnlyAPressInsideThem) {
    struct Case { EventType type; Vector2 at; bool pressed; };
    // The button spans 10 to 30 on both axes, so x = 35 misses it. At a point inside, a release or
    // a repaint still does not count as a press.
    for (auto [type, at, pressed] : {Case{EventType::MouseDown, {15, 15}, true},
                                     Case{EventType::MouseDown, {35, 15}, false},
                                     Case{EventType::MouseUp, {15, 15}, false},
                                     Case{EventType::Repaint, {15, 15}, false}}) {
        SCOPED_TRACE(at.x);
        Pointer(type, at);
        EXPECT_EQ(GUI::Button({10, 10, 20, 20}, "ok"), pressed);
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
