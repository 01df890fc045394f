/*
 * Keeps a script of input events sorted by frame and replays one frame of it at a time through
 * InputFeed. The public builders each wrap their arguments in an Event and pass it to Add, which
 * finds its place, so calls may name frames in any order. Feed looks up the frame's run of events
 * and hands each to Play. Playing changes nothing in the script, so a frame can be fed again.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputFeed.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Add(Event event) {
    // The upper bound is the first event of a later frame, so a new event lands behind those of
    // its own frame: with frames 1, 4, 4, 10, another 4 goes in just before the 10.
    auto after = std::upper_bound(events.begin(), events.end(), event.frame,
                                  [](int frame, const Event& e) { return frame < e.frame; });
    events.insert(after, std::move(event));
    return *this;
}

ScriptedInput& ScriptedInput::SetAxis(int frame, std::string name, float value) {
    return Add({.frame = frame, .kind = Kind::Axis, .name = std::move(name), .value = value});
}

ScriptedInput& ScriptedInput::PressButton(int frame, std::string name) {
    return Add({.frame = frame, .kind = Kind::PressButton, .name = std::move(name)});
}

ScriptedInput& ScriptedInput::ReleaseButton(int frame, std::string name) {
    return Add({.frame = frame, .kind = Kind::ReleaseButton, .name = std::move(name)});
}

ScriptedInput& ScriptedInput::TapButton(int frame, std::string name) {
    // The press goes in first because Add keeps call order within a frame; the name is copied here
    // and moved only into the release.
    PressButton(frame, name);
    return ReleaseButton(frame, std::move(name));
}

ScriptedInput& ScriptedInput::PressKey(int frame, Key key) {
    return Add({.frame = frame, .kind = Kind::PressKey, .key = key});
}

ScriptedInput& ScriptedInput::ReleaseKey(int frame, Key key) {
    return Add({.frame = frame, .kind = Kind::ReleaseKey, .key = key});
}

ScriptedInput& ScriptedInput::TapKey(int frame, Key key) {
    PressKey(frame, key);
    return ReleaseKey(frame, key);
}

ScriptedInput& ScriptedInput::PressMouseButton(int frame, int button) {
    return Add({.frame = frame, .kind = Kind::PressMouse, .button = button});
}

ScriptedInput& ScriptedInput::ReleaseMouseButton(int frame, int button) {
    return Add({.frame = frame, .kind = Kind::ReleaseMouse, .button = button});
}

ScriptedInput& ScriptedInput::TapMouseButton(int frame, int button) {
    PressMouseButton(frame, button);
    return ReleaseMouseButton(frame, button);
}

ScriptedInput& ScriptedInput::MovePointer(int frame, Vector2 pixelsFromBottomLeft) {
    return Add({.frame = frame, .kind = Kind::Pointer, .pointer = pixelsFromBottomLeft});
}

void ScriptedInput::Feed(int frame) const {
    InputFeed::BeginFrame();
    // The lower bound is the frame's earliest event. A frame without events finds a later one or
    // the end, so the loop plays nothing, yet the frame still begins and ends and old downs and
    // ups are cleared.
    auto first = std::lower_bound(events.begin(), events.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events.end() && it->frame == frame; ++it) Play(*it);
    InputFeed::EndFrame();
}

int ScriptedInput::LastFrame() const {
    // The sort order puts the highest frame at the back.
    return events.empty() ? -1 : events.back().frame;
}

void ScriptedInput::Play(const Event& event) {
    switch (event.kind) {
        case Kind::Axis: InputFeed::SetAxis(event.name, event.value); break;
        case Kind::PressButton: InputFeed::PressButton(event.name); break;
        case Kind::ReleaseButton: InputFeed::ReleaseButton(event.name); break;
        case Kind::PressKey: InputFeed::PressKey(event.key); break;
        case Kind::ReleaseKey: InputFeed::ReleaseKey(event.key); break;
        case Kind::PressMouse: InputFeed::PressMouseButton(event.button); break;
        case Kind::ReleaseMouse: InputFeed::ReleaseMouseButton(event.button); break;
        case Kind::Pointer: InputFeed::MovePointer(event.pointer); break;
    }
}

}  // namespace engine
