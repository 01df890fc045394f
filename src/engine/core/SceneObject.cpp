#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    component->object_ = this;
    component->hooks_ = hooks;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    scene_->Enlist(added);
    scene_->ComponentAdded(added);
}

void SceneObject::SetOn(bool on) {
    if (onSelf_ == on) return;
    onSelf_ = on;
    RefreshOn();
}

// Runs the hooks of every component whose object changed state, parents before children. A
// hook may change the hierarchy again, so each step looks at the current state.
void SceneObject::RefreshOn() {
    Transform* parent = transform_.parent();
    bool now = onSelf_ && (!parent || parent->object().on_);
    if (now == on_) return;
    on_ = now;
    for (std::size_t i = 0; i < components_.size() && on_ == now; ++i) {
        Component& component = *components_[i];
        if (component.destroyed_) continue;
        if (now) {
            if (component.created_) {
                if (component.enabled) component.OnActivated();
            } else {
                scene_->ComponentAdded(component);
            }
        } else {
            if (component.created_ && component.enabled) component.OnDeactivated();
            component.StopRoutines();
        }
    }
    // A child may leave in its hooks; the one that moved into its place is next.
    const std::vector<Transform*>& children = transform_.children();
    for (std::size_t i = 0; i < children.size();) {
        Transform* child = children[i];
        child->object().RefreshOn();
        if (i < children.size() && children[i] == child) ++i;
    }
}

bool SceneObject::Notify(std::string_view noticeName) {
    bool received = false;
    for (std::size_t i = 0; i < components_.size(); ++i)
        received = components_[i]->ReceiveNotice(noticeName) || received;
    return received;
}

}  // namespace engine
