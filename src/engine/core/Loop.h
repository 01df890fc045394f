// The frame loop. Each frame:
//   1. platform events into the input layer (hooks)
//   2. fixed steps while scaled time is owed (none while paused): FixedUpdate, then the hooks'
//      physics work (rigidbodies, trigger events)
//   3. Start of new components, then Update
//   4. routines whose wait is over
//   5. LateUpdate
//   6. visibility per camera (hooks)
//   7. drawing: cameras, canvases, immediate-mode passes (hooks)
//   8. destroys, then the scene load asked for
// Start also runs before the fixed steps, so a component's first FixedUpdate follows its Start.
#pragma once

#include <vector>

namespace engine {

class Scene;

// What the platform, physics and render modules plug into the loop.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void ReadEvents() {}                  // step 1
    virtual void AfterFixedUpdate(Scene&) {}      // step 2, once per fixed step
    virtual void UpdateVisibility(Scene&) {}      // step 6
    virtual void Draw(Scene&) {}                  // step 7
};

class Loop {
public:
    void AddHooks(FrameHooks& hooks);      // called in the order added
    void RemoveHooks(FrameHooks& hooks);

    void Frame(float unscaledSeconds);     // one frame that lasted this long in real time
    void RunFrames(int count, float frameSeconds);   // deterministic headless runs

    // The application was sent to the background (true) or came back; it lost or got focus.
    // Every component of every active object hears it.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

private:
    void FixedSteps(Scene& scene);

    std::vector<FrameHooks*> hooks_;
    double owedFixedTime_ = 0;
    double fixedClock_ = 0;
    double unscaledClock_ = 0;
    int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
