#include "engine/core/Loop.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Calls `hook` on every component of every active object, re-checking the object after each
// call because a hook may deactivate it. Objects and components created meanwhile are visited
// too; the `wanted` test keeps new ones out where they do not belong yet.
template <class Wanted, class Hook>
void ForEachComponent(Scene& scene, Wanted wanted, Hook hook) {
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        GameObject& object = scene.objectAt(i);
        for (std::size_t c = 0; c < object.componentCount() && object.activeInHierarchy(); ++c) {
            Component& component = object.componentAt(c);
            if (wanted(component)) hook(component);
        }
    }
}

bool Running(const Component& component) { return component.started() && component.enabled; }

bool WaitingToStart(const Component& component) {
    return component.awake() && !component.started() && component.enabled && !component.destroyed();
}

}  // namespace

void Loop::AddHooks(FrameHooks& hooks) { hooks_.push_back(&hooks); }

void Loop::RemoveHooks(FrameHooks& hooks) { std::erase(hooks_, &hooks); }

void Loop::RunFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) Frame(frameSeconds);
}

void Loop::Frame(float unscaledSeconds) {
    double scaled = static_cast<double>(unscaledSeconds) * std::max(0.0f, Time::timeScale);
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledSeconds;
    unscaledClock_ += unscaledSeconds;
    Time::unscaledTime = static_cast<float>(unscaledClock_);
    Time::realtimeSinceStartup = Time::unscaledTime;
    Time::deltaTime = static_cast<float>(scaled);
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);

    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->ReadEvents();

    Scene& scene = SceneManager::GetActiveScene();
    auto startNew = [&] {
        ForEachComponent(scene, WaitingToStart, [](Component& c) { c.RunStart(); });
    };
    startNew();
    owedFixedTime_ += std::min(scaled, static_cast<double>(Time::maximumDeltaTime));
    FixedSteps(scene);

    startNew();
    ForEachComponent(scene, Running, [](Component& c) { c.Update(); });
    ForEachComponent(scene, [](Component& c) { return c.hasCoroutines(); },
                     [](Component& c) { c.StepCoroutines(); });
    ForEachComponent(scene, Running, [](Component& c) { c.LateUpdate(); });

    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->UpdateVisibility(scene);
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->Draw(scene);

    scene.ProcessDestroys();
    SceneManager::LoadPendingScene();
}

// Inside FixedUpdate deltaTime is the fixed step, as the motors expect.
void Loop::FixedSteps(Scene& scene) {
    fixedStepsLastFrame_ = 0;
    double step = Time::fixedDeltaTime;
    if (step <= 0) return;
    float frameDelta = Time::deltaTime;
    while (owedFixedTime_ >= step) {
        owedFixedTime_ -= step;
        fixedClock_ += step;
        Time::fixedTime = static_cast<float>(fixedClock_);
        Time::deltaTime = Time::fixedDeltaTime;
        // A component enabled by an earlier one in this very step (the player's controller
        // switching to the water motor) starts at once and takes its part of the step.
        ForEachComponent(
            scene, [](Component& c) { return Running(c) || WaitingToStart(c); },
            [](Component& c) {
                if (!c.started()) c.RunStart();
                c.FixedUpdate();
            });
        for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->AfterFixedUpdate(scene);
        ++fixedStepsLastFrame_;
    }
    Time::deltaTime = frameDelta;
}

void Loop::BroadcastApplicationPause(bool paused) {
    ForEachComponent(SceneManager::GetActiveScene(), [](Component& c) { return c.awake(); },
                     [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Loop::BroadcastApplicationFocus(bool focused) {
    ForEachComponent(SceneManager::GetActiveScene(), [](Component& c) { return c.awake(); },
                     [focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace engine
