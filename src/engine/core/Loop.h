// The frame loop. Each frame:
//   1. platform events into the input layer (hooks)
//   2. fixed steps while scaled time is owed (none while paused): OnPhysicsStep, then the hooks'
//      physics work (rigidbodies, trigger events)
//   3. OnFirstFrame of new components, then OnFrame
//   4. routines whose wait is over
//   5. OnAfterFrame
//   6. visibility per camera (hooks)
//   7. drawing: cameras, canvases, immediate-mode passes (hooks)
//   8. destroys, then the scene load asked for
// OnFirstFrame also runs before the fixed steps, so a component's first OnPhysicsStep follows its
// OnFirstFrame.
#pragma once

#include <vector>

namespace engine {

class Scene;

// What the platform, physics and render modules plug into the loop.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void ReadEvents() {}                  // step 1
    virtual void AfterPhysicsStep(Scene&) {}      // step 2, once per fixed step
    virtual void RefreshVisibility(Scene&) {}      // step 6
    virtual void Draw(Scene&) {}                  // step 7
};

class Loop {
public:
    void AddHooks(FrameHooks& hooks);      // called in the order added
    void RemoveHooks(FrameHooks& hooks);

    void Frame(float rawSeconds);     // one frame that lasted this long in real time
    void RunFrames(int count, float frameSeconds);   // deterministic headless runs

    // The application was sent to the background (true) or came back; it lost or got focus.
    // Every component of every active object hears it.
    void BroadcastPauseChanged(bool paused);
    void BroadcastFocusChanged(bool focused);

    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

private:
    void FixedSteps(Scene& scene);

    std::vector<FrameHooks*> hooks_;
    double owedFixedTime_ = 0;
    double fixedClock_ = 0;
    double rawClock_ = 0;
    int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
