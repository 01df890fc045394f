// The hook on the states of the hand's animator: leaving the resting state "NON" starts the wait
// for the map to open, leaving the closing state "MapClose" ends the map animation. Entering a
// state asks for nothing.
#pragma once

namespace engine {
class Animator;
}  // namespace engine

class MapAnimEndStart;

class anima {
public:
    static constexpr const char* kRest = "NON";
    static constexpr const char* kClosing = "MapClose";

    // Hooks the animator's state exits to the callbacks (usually on the same object); once gone,
    // the callbacks are skipped.
    static void AttachTo(engine::Animator& animator, MapAnimEndStart& callbacks);
};
