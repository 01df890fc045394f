#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& created = *objects_.back();
    if (parent) created.transform().SetParent(parent, false);
    return created;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->name == name) return object.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->tag == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->activeInHierarchy() && object->tag == tag) found.push_back(object.get());
    return found;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    ++building_;
    GameObject& root = prefab(*this);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPositionAndRotation(position, rotation);
    if (--building_ == 0) WakeHeldBack();
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    ++building_;
    GameObject& root = prefab(*this);
    if (parent) root.transform().SetParent(parent, false);
    if (--building_ == 0) WakeHeldBack();
    return root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
    ++building_;
    build(*this);
    if (--building_ == 0) WakeHeldBack();
}

void Scene::ComponentAdded(Component& component) {
    if (building_ > 0)
        heldBack_.push_back(&component);
    else if (component.gameObject().activeInHierarchy())
        component.RunAwake();
}

// Awake of one component may build more; those wake in a later batch, after this one.
void Scene::WakeHeldBack() {
    while (!heldBack_.empty()) {
        std::vector<Component*> batch = std::move(heldBack_);
        heldBack_.clear();
        for (Component* component : batch)
            if (!component->awake_ && !component->destroyed_ && component->gameObject().activeInHierarchy())
                component->RunAwake();
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    doomedObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    doomedComponents_.push_back(&component);
}

void Scene::SayGoodbye(GameObject& object) {
    bool active = object.activeInHierarchy();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        component.StopAllCoroutines();
        if (!component.awake_) continue;
        if (active && component.enabled) component.OnDisable();
        component.OnDestroy();
    }
}

void Scene::DestroyComponentNow(Component& component) {
    GameObject& object = component.gameObject();
    component.StopAllCoroutines();
    if (component.awake_) {
        if (object.activeInHierarchy() && component.enabled) component.OnDisable();
        component.OnDestroy();
    }
    std::erase_if(object.components_, [&](const auto& owned) { return owned.get() == &component; });
}

void Scene::CollectDying(GameObject& root, std::vector<GameObject*>& dying) {
    if (root.dying_) return;
    root.dying_ = true;
    root.destroyed_ = true;
    dying.push_back(&root);
    for (Transform* child : root.transform().children()) CollectDying(child->gameObject(), dying);
}

// Hooks first for everything doomed, then the freeing, so OnDestroy may still look at the
// other objects that go in the same frame. Hooks may destroy more: those go in the next round.
void Scene::ProcessDestroys() {
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        std::vector<Component*> components = std::move(doomedComponents_);
        doomedComponents_.clear();
        std::vector<GameObject*> roots = std::move(doomedObjects_);
        doomedObjects_.clear();

        for (Component* component : components)
            if (!component->gameObject().destroyed_) DestroyComponentNow(*component);

        std::vector<GameObject*> dying;
        for (GameObject* root : roots) CollectDying(*root, dying);
        for (GameObject* object : dying) SayGoodbye(*object);
        // An object the hooks put under a dying one goes with it, in the next round.
        for (GameObject* object : dying) {
            std::vector<Transform*>& children = object->transform().children_;
            for (std::size_t i = 0; i < children.size();) {
                GameObject& child = children[i]->gameObject();
                if (child.dying_) {
                    ++i;
                    continue;
                }
                child.transform().SetParent(nullptr);
                Destroy(child);
            }
        }
        for (GameObject* object : dying) {
            Transform* parent = object->transform().parent();
            if (parent && !parent->gameObject().dying_) object->transform().Detach();
        }
        std::erase_if(objects_, [](const auto& object) { return object->dying_; });
    }
}

void Scene::Clear() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->dying_ = objects_[i]->destroyed_ = true;
        SayGoodbye(*objects_[i]);
    }
    heldBack_.clear();
    doomedObjects_.clear();
    doomedComponents_.clear();
    objects_.clear();
}

}  // namespace engine
