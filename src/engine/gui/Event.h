// The pointer event the GUI is handling. There is one per frame: a MouseDown when the primary
// pointer button went down this frame (with `released` when it also came up again, a tap shorter
// than a frame), a MouseUp when it went up, MouseDrag while it is held, and Repaint otherwise.
// Positions are GUI pixels from the top-left; `pressedAt` is where the press now held or ended
// began. A drag inside a scroll view scrolls it, as a finger does on a phone.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

enum class EventType { Repaint, MouseDown, MouseUp, MouseDrag };

struct Event {
    EventType type = EventType::Repaint;
    Vector2 pointer{0.0f, 0.0f};
    Vector2 delta{0.0f, 0.0f};   // pointer movement since the last pass, GUI pixels
    int button = 0;
    Vector2 pressedAt{0.0f, 0.0f};
    bool released = false;

    // The press ends in this event: a release, or a tap within the frame.
    bool EndsPress() const { return type == EventType::MouseUp || (type == EventType::MouseDown && released); }

    static const Event& current();
    static void SetCurrent(const Event& event);   // for the GUI pass and tests
    static Event FromInput();                     // what the input layer says about this frame
};

}  // namespace engine
