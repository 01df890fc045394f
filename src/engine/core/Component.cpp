#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

EnabledFlag& EnabledFlag::operator=(bool value) {
    if (value_ != value) {
        value_ = value;
        owner_.EnabledChanged();
    }
    return *this;
}

Component::Component() : object_(SceneObject::constructing_) {}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::Destroy(SceneObject& object) const { object.scene().Destroy(object); }
void Component::Destroy(Component& component) const { component.object().scene().Destroy(component); }

bool Component::IsRunning() const {
    return enabled && object_ && object_->IsOn();
}

void Component::EnabledChanged() {
    if (!created_ || destroyed_ || !object_->IsOn()) return;
    if (enabled)
        OnActivated();
    else
        OnDeactivated();
}

void Component::RunCreate() {
    created_ = true;
    OnCreate();
    if (enabled && object_->IsOn()) OnActivated();
}

void Component::RunFirstFrame() {
    hadFirstFrame_ = true;
    OnFirstFrame();
}

void Component::OnNotice(std::string name, std::function<void()> handler) {
    auto held = std::make_shared<std::function<void()>>(std::move(handler));
    for (auto& [registered, existing] : notices_) {
        if (registered == name) {
            existing = std::move(held);
            return;
        }
    }
    notices_.emplace_back(std::move(name), std::move(held));
}

bool Component::ReceiveNotice(std::string_view name) {
    for (auto& [registered, handler] : notices_) {
        if (registered == name && *handler) {
            // Held while it runs: it may register more handlers or replace itself.
            std::shared_ptr<std::function<void()>> running = handler;
            (*running)();
            return true;
        }
    }
    return false;
}

void Component::StartRoutine(Routine routine) {
    if (!object_ || !object_->IsOn() || destroyed_ || object_->destroyed()) {
        Debug::LogWarning("a routine cannot start on \"", object_ ? object_->name : "",
                          "\": the object is inactive or destroyed");
        return;
    }
    if (routine.done()) return;
    if (!(hooks_ & kRoutinesHook)) {
        hooks_ |= kRoutinesHook;
        object_->scene().Enlist(*this);
    }
    routines_.push_back(std::move(routine));
    ++runningRoutines_;
    routines_.back().Begin();
    --runningRoutines_;
    DropStoppedRoutines();
}

void Component::StepRoutines() {
    if (routines_.empty()) return;
    ++runningRoutines_;
    // Routines started while stepping are appended; they began this frame and wait at least
    // until the next one, so stepping them here resumes nothing.
    for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i].Step();
    --runningRoutines_;
    DropStoppedRoutines();
}

void Component::StopRoutines() {
    if (routines_.empty()) return;
    if (runningRoutines_ > 0) {
        // One of them is on the call stack: its frame must outlive this call, so they are only
        // parked here and freed once it has yielded.
        for (Routine& routine : routines_) stopped_.push_back(std::move(routine));
        routines_.clear();
        return;
    }
    routines_.clear();
}

void Component::DropStoppedRoutines() {
    if (runningRoutines_ > 0) return;
    stopped_.clear();
    std::erase_if(routines_, [](const Routine& routine) { return routine.done(); });
}

}  // namespace engine
