#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->ComponentAdded(*components_.back());
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// Runs the hooks of every component whose object changed state, parents before children. A
// hook may change the hierarchy again, so each step looks at the current state.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        Component& component = *components_[i];
        if (component.destroyed_) continue;
        if (now) {
            if (component.awake_) {
                if (component.enabled) component.OnEnable();
            } else {
                scene_->ComponentAdded(component);
            }
        } else {
            if (component.awake_ && component.enabled) component.OnDisable();
            component.StopAllCoroutines();
        }
    }
    // A child may leave in its hooks; the one that moved into its place is next.
    const std::vector<Transform*>& children = transform_.children();
    for (std::size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->gameObject().RefreshActiveInHierarchy();
        if (i < children.size() && children[i] == child) ++i;
    }
}

bool GameObject::SendMessage(std::string_view messageName) {
    bool received = false;
    for (std::size_t i = 0; i < components_.size(); ++i)
        received = components_[i]->ReceiveMessage(messageName) || received;
    return received;
}

}  // namespace engine
