#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

EnabledFlag& EnabledFlag::operator=(bool value) {
    if (value_ != value) {
        value_ = value;
        owner_.EnabledChanged();
    }
    return *this;
}

Component::Component() : gameObject_(GameObject::constructing_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::Destroy(GameObject& object) const { object.scene().Destroy(object); }
void Component::Destroy(Component& component) const { component.gameObject().scene().Destroy(component); }

bool Component::isActiveAndEnabled() const {
    return enabled && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::EnabledChanged() {
    if (!awake_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (enabled)
        OnEnable();
    else
        OnDisable();
}

void Component::RunAwake() {
    awake_ = true;
    Awake();
    if (enabled && gameObject_->activeInHierarchy()) OnEnable();
}

void Component::RunStart() {
    started_ = true;
    Start();
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    auto held = std::make_shared<std::function<void()>>(std::move(handler));
    for (auto& [registered, existing] : messages_) {
        if (registered == name) {
            existing = std::move(held);
            return;
        }
    }
    messages_.emplace_back(std::move(name), std::move(held));
}

bool Component::ReceiveMessage(std::string_view name) {
    for (auto& [registered, handler] : messages_) {
        if (registered == name && *handler) {
            // Held while it runs: it may register more handlers or replace itself.
            std::shared_ptr<std::function<void()>> running = handler;
            (*running)();
            return true;
        }
    }
    return false;
}

void Component::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_ || gameObject_->destroyed()) {
        Debug::LogWarning("a routine cannot start on \"", gameObject_ ? gameObject_->name : "",
                          "\": the object is inactive or destroyed");
        return;
    }
    if (routine.done()) return;
    routines_.push_back(std::move(routine));
    ++runningRoutines_;
    routines_.back().Begin();
    --runningRoutines_;
    DropStoppedRoutines();
}

void Component::StepCoroutines() {
    if (routines_.empty()) return;
    ++runningRoutines_;
    // Routines started while stepping are appended; they began this frame and wait at least
    // until the next one, so stepping them here resumes nothing.
    for (std::size_t i = 0; i < routines_.size(); ++i) routines_[i].Step();
    --runningRoutines_;
    DropStoppedRoutines();
}

void Component::StopAllCoroutines() {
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
