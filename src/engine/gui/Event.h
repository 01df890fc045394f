// The pointer event the immediate-mode pass is handling. There is one pass per frame: it sees a
// MouseDown when the primary pointer button went down this frame, a MouseUp when it went up,
// MouseDrag while it is held, and Repaint otherwise. Positions are GUI pixels from the top-left.
// A drag inside a scroll view scrolls it, as a finger does on a phone.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

enum class EventType { Repaint, MouseDown, MouseUp, MouseDrag };

struct Event {
    EventType type = EventType::Repaint;
    Vector2 pointer{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};   // pointer movement since the last pass, GUI pixels
    int button = 0;

    static const Event& current();
    static void SetCurrent(const Event& event);   // for the GUI pass and tests
    static Event FromInput();                     // what the input layer says about this frame
};

}  // namespace engine
