// The base of every behaviour attached to a scene object. The frame loop calls the hooks; a
// component overrides the ones it needs. Components are created only by GameObject::AddComponent
// and destroyed by Scene::Destroy (or with their scene).
#pragma once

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
class GameObject;
class Transform;

// `enabled` reads and assigns like a bool; assigning calls OnEnable or OnDisable when the
// component is awake on an active object and the value changes.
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

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    EnabledFlag enabled{*this};
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Shorthands for the scene of this component's object.
    void Destroy(GameObject& object) const;
    void Destroy(Component& component) const;

    std::weak_ptr<const bool> lifeline() const { return lifeline_; }   // for Ref

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnGUI() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // A handler that GameObject::SendMessage(name) calls; components without one are skipped.
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool ReceiveMessage(std::string_view name);   // true when a handler ran

    // Runs the routine at once until its first wait; the frame loop resumes it later. Ignored
    // (with a warning) on an inactive or destroyed object.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    void StepCoroutines();           // for the frame loop
    bool hasCoroutines() const { return !routines_.empty(); }

    // Lifecycle state the scene keeps; read-only for the game.
    bool awake() const { return awake_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class EnabledFlag;
    friend class GameObject;
    friend class Loop;
    friend class Scene;

    void EnabledChanged();
    void RunAwake();      // Awake, then OnEnable when enabled
    void RunStart();
    void DropStoppedRoutines();

    GameObject* gameObject_;
    std::shared_ptr<const bool> lifeline_ = std::make_shared<const bool>(true);
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;    // Destroy was called: removed at the end of the frame
    int runningRoutines_ = 0;   // routines of this component on the call stack right now
    std::vector<std::pair<std::string, std::shared_ptr<std::function<void()>>>> messages_;
    std::vector<Routine> routines_;
    std::vector<Routine> stopped_;   // stopped while one of them was running; freed after it yields
};

}  // namespace engine

// Component and GameObject need each other; either header gives both.
#include "engine/core/GameObject.h"
