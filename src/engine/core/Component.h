// The base of every behaviour attached to a scene object. The frame loop calls the hooks; a
// component overrides the ones it needs. Components are created only by SceneObject::Add
// and destroyed by Scene::Destroy (or with their scene).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Component;
class SceneObject;
class Transform;

// `enabled` reads and assigns like a bool; assigning calls OnActivated or OnDeactivated when the
// component is created on an object that is on and the value changes.
class EnabledFlag {
public:
    explicit EnabledFlag(Component& owner) : owner_(owner) {}
    EnabledFlag(const EnabledFlag&) = delete;
    EnabledFlag& operator=(bool value);
    EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }
    operator bool() const { return value_; }

private:
    friend class Component;
    Component& owner_;
    bool value_ = true;
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    EnabledFlag enabled{*this};
    bool IsRunning() const;

    template <class T>
    T* Get() const;

    // Shorthands for the scene of this component's object.
    void Destroy(SceneObject& object) const;
    void Destroy(Component& component) const;

    std::weak_ptr<const bool> lifeline() const { return lifeline_; }   // for Ref

    virtual void OnCreate() {}
    virtual void OnActivated() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDeactivated() {}
    virtual void OnRemoved() {}
    virtual void OnVolumeEntered(Collider&) {}
    virtual void OnVolumeStay(Collider&) {}
    virtual void OnVolumeLeft(Collider&) {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void OnInterface() {}
    virtual void OnPauseChanged(bool) {}
    virtual void OnFocusChanged(bool) {}

    // A handler that SceneObject::Notify(name) calls; components without one are skipped.
    void OnNotice(std::string name, std::function<void()> handler);
    bool ReceiveNotice(std::string_view name);   // true when a handler ran

    // Runs the routine at once until its first wait; the frame loop resumes it later. Ignored
    // (with a warning) on an inactive or destroyed object.
    void StartRoutine(Routine routine);
    void StopRoutines();
    void StepRoutines();           // for the frame loop
    bool hasRoutines() const { return !routines_.empty(); }

    // The per-frame hooks a component's type overrides: only those components are in the scene's
    // list that the frame loop walks (SceneObject::Add works them out from the type).
    enum Hook : unsigned {
        kFirstFrameHook = 1u << 0,
        kFrameHook = 1u << 1,
        kPhysicsStepHook = 1u << 2,
        kAfterFrameHook = 1u << 3,
        kInterfaceHook = 1u << 4,
        kRoutinesHook = 1u << 5,   // not of the type: set when it first starts a routine
    };
    unsigned hooks() const { return hooks_; }

    // Lifecycle state the scene keeps; read-only for the game.
    bool created() const { return created_; }
    bool hadFirstFrame() const { return hadFirstFrame_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class EnabledFlag;
    friend class SceneObject;
    friend class Loop;
    friend class Scene;

    void EnabledChanged();
    void RunCreate();      // OnCreate, then OnActivated when enabled
    void RunFirstFrame();
    void DropStoppedRoutines();

    SceneObject* object_;
    unsigned hooks_ = 0;
    std::uint64_t order_ = 0;   // when it was added: the frame loop's order within its object
    std::shared_ptr<const bool> lifeline_ = std::make_shared<const bool>(true);
    bool created_ = false;
    bool hadFirstFrame_ = false;
    bool destroyed_ = false;    // Destroy was called: removed at the end of the frame
    int runningRoutines_ = 0;   // routines of this component on the call stack right now
    std::vector<std::pair<std::string, std::shared_ptr<std::function<void()>>>> notices_;
    std::vector<Routine> routines_;
    std::vector<Routine> stopped_;   // stopped while one of them was running; freed after it yields
};

}  // namespace engine

// Component and SceneObject need each other; either header gives both.
#include "engine/core/SceneObject.h"
