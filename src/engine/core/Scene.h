// One loaded scene: the objects it owns, finding them by name, tag or component type, building
// templates into it, and destroying objects at the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace engine {

// A template: builds an object tree in the scene and returns its root.
using Template = std::function<SceneObject&(Scene&)>;

class Scene {
public:
    explicit Scene(std::string name = "");
    ~Scene();   // OnDeactivated and OnRemoved of every component, then everything is freed
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new active object at the origin (under `parent` when given).
    SceneObject& CreateObject(std::string name = "SceneObject", Transform* parent = nullptr);

    // Searches see active objects only, in creation order; nothing found is nullptr or empty.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindTagged(std::string_view tag) const;
    std::vector<SceneObject*> FindAllTagged(std::string_view tag) const;
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;

    // Builds the template, places its root at the world `position` and `rotation` (under
    // `parent` when given) and only then wakes the new components, so that their OnCreate sees the
    // whole tree.
    SceneObject& Create(const Template& templ, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
    SceneObject& Create(const Template& templ, Transform* parent = nullptr);

    // Builds into the scene with every OnCreate held back until `build` returns (scene loads).
    void Build(const std::function<void(Scene&)>& build);

    // The object (with its children) or the component stays usable for the rest of the frame
    // and is removed at its end, after OnDeactivated and OnRemoved.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void ProcessDestroys();   // for the frame loop: the end of the frame
    void Clear();             // destroys every object now (scene unload)

    // Every object, in creation order, active or not. Indexes stay valid within a frame; objects
    // created during the frame are appended.
    std::size_t objectCount() const { return objects_.size(); }
    SceneObject& objectAt(std::size_t index) const { return *objects_[index]; }

    // Visits each component of type T on active objects, without allocating.
    template <class T, class F>
    void ForEachActive(F&& visit) const;

    // Visits, in object then component order, the components whose type has one of the `hooks`
    // (Component::Hook), whatever their state: the frame loop's passes. Components added during
    // the walk are visited if they come after the current one, as in a walk over the objects.
    template <class F>
    void ForEachHooked(unsigned hooks, F&& visit);
    void Enlist(Component& component);   // for SceneObject::Attach and Component::StartRoutine

private:
    friend class SceneObject;
    void ComponentAdded(Component& component);   // wakes it now or after the current build
    void WakeHeldBack();
    void DestroyComponentNow(Component& component);
    void CollectDying(SceneObject& root, std::vector<SceneObject*>& dying);
    static void SayGoodbye(SceneObject& object);   // OnDeactivated and OnRemoved, routines stopped

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::uint64_t created_ = 0;           // objects and components so far: their order
    std::vector<Component*> hooked_;      // by (object order, component order)
    std::vector<std::size_t*> walking_;   // the positions of the walks under way
    int building_ = 0;
    std::vector<Component*> heldBack_;
    std::vector<SceneObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
};

template <class T>
T* Scene::FindFirst() const {
    for (const auto& object : objects_)
        if (object->IsOn())
            if (T* found = object->Get<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll() const {
    std::vector<T*> found;
    ForEachActive<T>([&](T& component) { found.push_back(&component); });
    return found;
}

template <class F>
void Scene::ForEachHooked(unsigned hooks, F&& visit) {
    std::size_t at = 0;
    walking_.push_back(&at);
    for (; at < hooked_.size(); ++at) {
        Component& component = *hooked_[at];
        if (component.hooks() & hooks) visit(component);
    }
    walking_.pop_back();
}

template <class T, class F>
void Scene::ForEachActive(F&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject& object = *objects_[i];
        if (!object.IsOn()) continue;
        for (std::size_t c = 0; c < object.componentCount(); ++c)
            if (auto* match = dynamic_cast<T*>(&object.componentAt(c))) visit(*match);
    }
}

}  // namespace engine
