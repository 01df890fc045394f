// A timed script of input events for tests and headless runs: each event belongs to a frame number,
// and Feed(frame) plays that frame's events into the input layer, in the order they were added.
// Axes and buttons go by the names of the installed InputConfig.
//
//     engine::ScriptedInput script;
//     script.SetAxis(1, "Walk", 1.0f).PressButton(1, "Hop").ReleaseButton(4, "Hop")
//           .TapKey(10, engine::Key::Escape);
//     for (int frame = 0; frame < 20; ++frame) { script.Feed(frame); /* run the frame */ }
#pragma once

#include "engine/input/Key.h"
#include "engine/math/MathTypes.h"

#include <string>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    ScriptedInput& SetAxis(int frame, std::string name, float value);
    ScriptedInput& PressButton(int frame, std::string name);
    ScriptedInput& ReleaseButton(int frame, std::string name);
    ScriptedInput& TapButton(int frame, std::string name);   // down and up within the frame
    ScriptedInput& PressKey(int frame, Key key);
    ScriptedInput& ReleaseKey(int frame, Key key);
    ScriptedInput& TapKey(int frame, Key key);
    ScriptedInput& PressMouseButton(int frame, int button);
    ScriptedInput& ReleaseMouseButton(int frame, int button);
    ScriptedInput& TapMouseButton(int frame, int button);
    ScriptedInput& MovePointer(int frame, Vector2 pixelsFromBottomLeft);

    // Begins the input frame (last frame's downs and ups are forgotten), plays its events and ends
    // the frame (the input stack routes them).
    // This replaces the device step of the frame loop; frames without events only begin.
    void Feed(int frame) const;

    int LastFrame() const;   // -1 for an empty script

private:
    enum class Kind { Axis, PressButton, ReleaseButton, PressKey, ReleaseKey, PressMouse,
                      ReleaseMouse, Pointer };
    struct Event {
        int frame = 0;
        Kind kind = Kind::Axis;
        std::string name{};   // axis or button
        float value = 0.0f;
        Key key = Key::None;
        int button = 0;
        Vector2 pointer{0.0f, 0.0f};
    };

    ScriptedInput& Add(Event event);
    static void Play(const Event& event);

    std::vector<Event> events;   // sorted by frame; within a frame, in the order added
};

}  // namespace engine
