// A scene object: a name, a tag, an on flag, a Transform placing it under its parent, and the
// components it owns. Objects are created by their Scene and destroyed by Scene::Destroy at the
// end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);   // use Scene::CreateObject
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool HasTag(std::string_view other) const { return tag == other; }

    // An inactive object gets no hooks and hides its children; switching it on again calls
    // OnCreate (the first time) and OnActivated of its enabled components and those of its
    // children.
    void SetOn(bool on);
    bool IsOnSelf() const { return onSelf_; }
    bool IsOn() const { return on_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    bool destroyed() const { return destroyed_; }   // Destroy was called this frame

    // OnCreate and OnActivated run at once on an active object (after the whole template when the
    // object is being built by Create or a scene load); OnFirstFrame runs before its first OnFrame.
    template <class T, class... A>
    T& Add(A&&... args);

    // Disabled components are found too; the children searches skip inactive objects unless
    // asked, and look at this object first, then its descendants depth first.
    template <class T>
    T* Get() const;
    template <class T>
    std::vector<T*> GetAll() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;

    // Calls the handler registered under `name` by each component of this object; components
    // that registered none are skipped. Returns whether any handler ran.
    bool Notify(std::string_view name);

    std::weak_ptr<const bool> lifeline() const { return lifeline_; }   // for Ref

    std::size_t componentCount() const { return components_.size(); }
    Component& componentAt(std::size_t index) const { return *components_[index]; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    static inline SceneObject* constructing_ = nullptr;   // hands the owner to Component's constructor

    template <class T>
    static constexpr unsigned HooksOf();
    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    void RefreshOn();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    std::uint64_t order_ = 0;   // when it was created: the frame loop's order between objects
    std::shared_ptr<const bool> lifeline_ = std::make_shared<const bool>(true);
    Transform transform_{*this};
    bool onSelf_ = true;
    bool on_ = true;
    bool destroyed_ = false;
    bool dying_ = false;   // being removed at the end of this frame
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... A>
T& SceneObject::Add(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    SceneObject* outer = std::exchange(constructing_, this);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    constructing_ = outer;
    T& added = *component;
    Attach(std::move(component), HooksOf<T>());
    return added;
}

// A hook that T (or a base between it and Component) overrides names a member of that class; one
// it leaves alone still names Component's.
template <class T>
constexpr unsigned SceneObject::HooksOf() {
    using Plain = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), Plain>) hooks |= Component::kFirstFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), Plain>) hooks |= Component::kFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>) hooks |= Component::kPhysicsStepHook;
    if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), Plain>) hooks |= Component::kAfterFrameHook;
    if constexpr (!std::is_same_v<decltype(&T::OnInterface), Plain>) hooks |= Component::kInterfaceHook;
    return hooks;
}

template <class T>
T* SceneObject::Get() const {
    for (const auto& component : components_)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetAll() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !on_) return;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_.children()) {
        child->object().CollectInChildren(found, includeInactive, firstOnly);
        if (firstOnly && !found.empty()) return;
    }
}

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetAllInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetInParent() const {
    for (const Transform* at = &transform_; at; at = at->parent())
        if (T* found = at->object().Get<T>()) return found;
    return nullptr;
}

template <class T>
T* Component::Get() const {
    return object_->Get<T>();
}

}  // namespace engine
