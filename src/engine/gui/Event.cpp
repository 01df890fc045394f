/*
 * Turns the input layer's pointer state into one GUI event and holds the event that GUI code reads
 * through current(). FromInput keeps the previous position and the press start between calls, so
 * calling it twice for one frame loses the movement.
 */
#include "engine/gui/Event.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
Event currentEvent;
Vector2 lastPointer{0.0f, 0.0f};
Vector2 pressStart{0.0f, 0.0f};
}

const Event& Event::current() { return currentEvent; }

void Event::SetCurrent(const Event& event) { currentEvent = event; }

Event Event::FromInput() {
    Event event;
    const Vector3 pointer = Input::pointer();
    // Flips y to run downwards: on a 720-pixel screen, 700 becomes 20.
    event.pointer = {pointer.x, static_cast<float>(Screen::height) - pointer.y};
    event.delta = event.pointer - lastPointer;
    lastPointer = event.pointer;
    if (Input::MousePressed(0)) {
        event.type = EventType::MouseDown;
        event.released = !Input::MouseHeld(0);
        pressStart = event.pointer;
    } else if (Input::MouseReleased(0)) {
        event.type = EventType::MouseUp;
    } else if (Input::MouseHeld(0)) {
        event.type = EventType::MouseDrag;
    }
    event.pressedAt = pressStart;
    return event;
}

}  // namespace engine
