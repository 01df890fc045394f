#include "engine/core/Loop.h"

#include <algorithm>

#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Calls `hook` on every component of the scene's list for `hooks` whose object is on, in the
// order of a walk over every object (re-checking the object at each, as a hook may switch it off).
// Components created meanwhile are visited too; the `wanted` test keeps new ones out where they do
// not belong yet.
template <class Wanted, class Hook>
void ForEachComponent(Scene& scene, unsigned hooks, Wanted wanted, Hook hook) {
    scene.ForEachHooked(hooks, [&](Component& component) {
        if (component.object().IsOn() && wanted(component)) hook(component);
    });
}

// Every component of every active object, for the rare broadcasts.
template <class Wanted, class Hook>
void ForEveryComponent(Scene& scene, Wanted wanted, Hook hook) {
    for (std::size_t i = 0; i < scene.objectCount(); ++i) {
        SceneObject& object = scene.objectAt(i);
        for (std::size_t c = 0; c < object.componentCount() && object.IsOn(); ++c) {
            Component& component = object.componentAt(c);
            if (wanted(component)) hook(component);
        }
    }
}

constexpr unsigned kAnyHook = ~0u;

bool Running(const Component& component) { return component.hadFirstFrame() && component.enabled; }

bool WaitingForFirstFrame(const Component& component) {
    return component.created() && !component.hadFirstFrame() && component.enabled && !component.destroyed();
}

}  // namespace

void Loop::AddHooks(FrameHooks& hooks) { hooks_.push_back(&hooks); }

void Loop::RemoveHooks(FrameHooks& hooks) { std::erase(hooks_, &hooks); }

void Loop::RunFrames(int count, float frameSeconds) {
    for (int i = 0; i < count; ++i) Frame(frameSeconds);
}

void Loop::Frame(float rawSeconds) {
    double scaled = static_cast<double>(rawSeconds) * std::max(0.0f, Time::timeScale);
    ++Time::frameCount;
    Time::rawFrameTime = rawSeconds;
    rawClock_ += rawSeconds;
    Time::rawTime = static_cast<float>(rawClock_);
    Time::sinceStart = Time::rawTime;
    Time::frameTime = static_cast<float>(scaled);
    Time::timeAsDouble += scaled;
    Time::time = static_cast<float>(Time::timeAsDouble);

    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->ReadEvents();

    Scene& scene = SceneLoader::GetActiveScene();
    auto firstFramesOfNew = [&] {
        ForEachComponent(scene, kAnyHook, WaitingForFirstFrame, [](Component& c) { c.RunFirstFrame(); });
    };
    firstFramesOfNew();
    owedFixedTime_ += std::min(scaled, static_cast<double>(Time::maximumFrameTime));
    FixedSteps(scene);

    firstFramesOfNew();
    ForEachComponent(scene, Component::kFrameHook, Running, [](Component& c) { c.OnFrame(); });
    ForEachComponent(scene, Component::kRoutinesHook, [](Component& c) { return c.hasRoutines(); },
                     [](Component& c) { c.StepRoutines(); });
    ForEachComponent(scene, Component::kAfterFrameHook, Running, [](Component& c) { c.OnAfterFrame(); });

    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->RefreshVisibility(scene);
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->Draw(scene);

    scene.ProcessDestroys();
    SceneLoader::LoadPendingScene();
}

// Inside OnPhysicsStep frameTime is the fixed step, as the motors expect.
void Loop::FixedSteps(Scene& scene) {
    fixedStepsLastFrame_ = 0;
    double step = Time::stepTime;
    if (step <= 0) return;
    float frameDelta = Time::frameTime;
    while (owedFixedTime_ >= step) {
        owedFixedTime_ -= step;
        fixedClock_ += step;
        Time::fixedTime = static_cast<float>(fixedClock_);
        Time::frameTime = Time::stepTime;
        // A component enabled by an earlier one in this very step (the player's controller
        // switching to the water motor) starts at once and takes its part of the step.
        ForEachComponent(
            scene, kAnyHook, [](Component& c) { return Running(c) || WaitingForFirstFrame(c); },
            [](Component& c) {
                if (!c.hadFirstFrame()) c.RunFirstFrame();
                if (c.hooks() & Component::kPhysicsStepHook) c.OnPhysicsStep();
            });
        for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i]->AfterPhysicsStep(scene);
        ++fixedStepsLastFrame_;
    }
    Time::frameTime = frameDelta;
}

void Loop::BroadcastPauseChanged(bool paused) {
    ForEveryComponent(SceneLoader::GetActiveScene(), [](Component& c) { return c.created(); },
                     [paused](Component& c) { c.OnPauseChanged(paused); });
}

void Loop::BroadcastFocusChanged(bool focused) {
    ForEveryComponent(SceneLoader::GetActiveScene(), [](Component& c) { return c.created(); },
                     [focused](Component& c) { c.OnFocusChanged(focused); });
}

}  // namespace engine
