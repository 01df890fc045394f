/*
 * Owns the scene's objects and decides when their components wake, where they stand in the order
 * of the frame's walks, and when they are freed. Components added during Create or Build are held
 * back until the outermost build ends, so their creation hooks meet a finished tree. Destroy only
 * marks and queues; ProcessDestroys later runs the farewell hooks and then frees. hooked_ holds
 * plain pointers to components that their objects own, so entries have to leave it before the
 * component is freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { Clear(); }

// Objects and components draw their order numbers from the one counter, starting at 1, which
// leaves 0 to mean not yet numbered. The returned reference survives growth of objects_, since
// each object has its own allocation.
SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& created = *objects_.back();
    created.order_ = ++created_;
    if (parent) created.transform().SetParent(parent, false);
    return created;
}

// Takes the first match in creation order; objects that are off are passed over.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& object : objects_)
        if (object->IsOn() && object->name == name) return object.get();
    return nullptr;
}

SceneObject* Scene::FindTagged(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->IsOn() && object->tag == tag) return object.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllTagged(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_)
        if (object->IsOn() && object->tag == tag) found.push_back(object.get());
    return found;
}

SceneObject& Scene::Create(const Template& templ, Vector3 position, Quaternion rotation,
                           Transform* parent) {
    // A depth, not a flag: a template that calls Create itself goes to 2 and back to 1, and
    // nothing wakes until the outer call reaches 0.
    ++building_;
    SceneObject& root = templ(*this);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPositionAndRotation(position, rotation);
    if (--building_ == 0) WakeHeldBack();
    return root;
}

SceneObject& Scene::Create(const Template& templ, Transform* parent) {
    ++building_;
    SceneObject& root = templ(*this);
    if (parent) root.transform().SetParent(parent, false);
    if (--building_ == 0) WakeHeldBack();
    return root;
}

void Scene::Build(const std::function<void(Scene&)>& build) {
    ++building_;
    build(*this);
    if (--building_ == 0) WakeHeldBack();
}

// Keeps hooked_ sorted by object, then by component. With object 1 holding component 2 and object
// 3 holding component 4, a component added later to object 1 gets number 5 and still lands before
// component 4.
void Scene::Enlist(Component& component) {
    if (component.order_ == 0) component.order_ = ++created_;
    if (component.hooks_ == 0) return;
    auto later = [](const Component* a, const Component* b) {
        if (a->object_->order_ != b->object_->order_) return a->object_->order_ < b->object_->order_;
        return a->order_ < b->order_;
    };
    // upper_bound lands just past an equal entry, so a component already listed is the one right
    // before `place`.
    const auto place = std::upper_bound(hooked_.begin(), hooked_.end(), &component, later);
    if (place != hooked_.begin() && *(place - 1) == &component) return;
    const std::size_t index = static_cast<std::size_t>(place - hooked_.begin());
    hooked_.insert(place, &component);
    // A walk standing at or after the new entry would meet its current component again.
    for (std::size_t* at : walking_)
        if (*at >= index) ++*at;
}

// A component on an object that is off is not queued here; switching the object on passes it in
// again.
void Scene::ComponentAdded(Component& component) {
    if (building_ > 0)
        heldBack_.push_back(&component);
    else if (component.object().IsOn())
        component.RunCreate();
}

// OnCreate of one component may build more; those wake in a later batch, after this one.
void Scene::WakeHeldBack() {
    while (!heldBack_.empty()) {
        // Hooks run over a local batch, because one that builds objects appends to heldBack_. The
        // state is tested again at each component, as an earlier hook may have destroyed it,
        // switched its object off or already woken it.
        std::vector<Component*> batch = std::move(heldBack_);
        heldBack_.clear();
        for (Component* component : batch)
            if (!component->created_ && !component->destroyed_ && component->object().IsOn())
                component->RunCreate();
    }
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    doomedObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    doomedComponents_.push_back(&component);
}

// The active state is read once, before a hook can change it. Components that never woke get no
// farewell hooks.
void Scene::SayGoodbye(SceneObject& object) {
    bool active = object.IsOn();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& component = object.componentAt(i);
        component.StopRoutines();
        if (!component.created_) continue;
        if (active && component.enabled) component.OnDeactivated();
        component.OnRemoved();
    }
}

// The last erase frees the component, so the reference is dead afterwards.
void Scene::DestroyComponentNow(Component& component) {
    SceneObject& object = component.object();
    component.StopRoutines();
    if (component.created_) {
        if (object.IsOn() && component.enabled) component.OnDeactivated();
        component.OnRemoved();
    }
    std::erase(hooked_, &component);
    std::erase_if(object.components_, [&](const auto& owned) { return owned.get() == &component; });
}

void Scene::CollectDying(SceneObject& root, std::vector<SceneObject*>& dying) {
    // When a child and its parent are both doomed, the second visit stops here, so each object
    // gets its hooks once.
    if (root.dying_) return;
    root.dying_ = true;
    root.destroyed_ = true;
    dying.push_back(&root);
    for (Transform* child : root.transform().children()) CollectDying(child->object(), dying);
}

// Hooks first for everything doomed, then the freeing, so OnRemoved may still look at the
// other objects that go in the same frame. Hooks may destroy more: those go in the next round.
void Scene::ProcessDestroys() {
    // Erasing from hooked_ leaves the indices in walking_ alone, so this has to run outside any
    // walk, as at the end of a frame.
    while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
        std::vector<Component*> components = std::move(doomedComponents_);
        doomedComponents_.clear();
        std::vector<SceneObject*> roots = std::move(doomedObjects_);
        doomedObjects_.clear();

        for (Component* component : components)
            if (!component->object().destroyed_) DestroyComponentNow(*component);

        std::vector<SceneObject*> dying;
        for (SceneObject* root : roots) CollectDying(*root, dying);
        for (SceneObject* object : dying) SayGoodbye(*object);
        // An object the hooks put under a dying one goes with it, in the next round.
        for (SceneObject* object : dying) {
            std::vector<Transform*>& children = object->transform().children_;
            for (std::size_t i = 0; i < children.size();) {
                SceneObject& child = children[i]->object();
                if (child.dying_) {
                    ++i;
                    continue;
                }
                // Unparenting shortens the list and moves the next child into slot i, hence no
                // increment.
                child.transform().SetParent(nullptr);
                Destroy(child);
            }
        }
        for (SceneObject* object : dying) {
            Transform* parent = object->transform().parent();
            // Only the top of a dying tree has a surviving parent, whose child list must not keep
            // a pointer to it.
            if (parent && !parent->object().dying_) object->transform().Detach();
        }
        // Before objects_, since the test reads the component and its object.
        std::erase_if(hooked_, [](const Component* component) { return component->object_->dying_; });
        std::erase_if(objects_, [](const auto& object) { return object->dying_; });
    }
}

void Scene::Clear() {
    // By index, so objects that hooks create meanwhile are reached too.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->dying_ = objects_[i]->destroyed_ = true;
        SayGoodbye(*objects_[i]);
    }
    heldBack_.clear();
    hooked_.clear();
    doomedObjects_.clear();
    doomedComponents_.clear();
    objects_.clear();
}

}  // namespace engine
