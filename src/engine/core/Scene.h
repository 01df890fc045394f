// One loaded scene: the objects it owns, finding them by name, tag or component type, building
// templates into it, and destroying objects at the end of the frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/MathTypes.h"

namespace engine {

// A template ("prefab"): builds an object tree in the scene and returns its root.
using Prefab = std::function<GameObject&(Scene&)>;

class Scene {
public:
    explicit Scene(std::string name = "");
    ~Scene();   // OnDisable and OnDestroy of every component, then everything is freed
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // A new active object at the origin (under `parent` when given).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Searches see active objects only, in creation order; nothing found is nullptr or empty.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // Builds the template, places its root at the world `position` and `rotation` (under
    // `parent` when given) and only then wakes the new components, so that their Awake sees the
    // whole tree.
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Builds into the scene with every Awake held back until `build` returns (scene loads).
    void Build(const std::function<void(Scene&)>& build);

    // The object (with its children) or the component stays usable for the rest of the frame
    // and is removed at its end, after OnDisable and OnDestroy.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void ProcessDestroys();   // for the frame loop: the end of the frame
    void Clear();             // destroys every object now (scene unload)

    // Every object, in creation order, active or not. Indexes stay valid within a frame; objects
    // created during the frame are appended.
    std::size_t objectCount() const { return objects_.size(); }
    GameObject& objectAt(std::size_t index) const { return *objects_[index]; }

    // Visits each component of type T on active objects, without allocating.
    template <class T, class F>
    void ForEachActive(F&& visit) const;

private:
    friend class GameObject;
    void ComponentAdded(Component& component);   // wakes it now or after the current build
    void WakeHeldBack();
    void DestroyComponentNow(Component& component);
    void CollectDying(GameObject& root, std::vector<GameObject*>& dying);
    static void SayGoodbye(GameObject& object);   // OnDisable and OnDestroy, routines stopped

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    int building_ = 0;
    std::vector<Component*> heldBack_;
    std::vector<GameObject*> doomedObjects_;
    std::vector<Component*> doomedComponents_;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy())
            if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> found;
    ForEachActive<T>([&](T& component) { found.push_back(&component); });
    return found;
}

template <class T, class F>
void Scene::ForEachActive(F&& visit) const {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& object = *objects_[i];
        if (!object.activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object.componentCount(); ++c)
            if (auto* match = dynamic_cast<T*>(&object.componentAt(c))) visit(*match);
    }
}

}  // namespace engine
