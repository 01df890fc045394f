// A reference to a scene object or component that reads as nothing once the thing is gone (after
// the end of the frame in which it was destroyed, or with its scene), instead of dangling.
//
//     engine::Ref<QuibbetPlayer> companion;   // set when summoned
//     if (QuibbetPlayer* c = companion.get()) c->Follow();
#pragma once

#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : life_(target ? target->lifeline() : std::weak_ptr<const bool>{}), target_(target) {}
    Ref(T& target) : Ref(&target) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    std::weak_ptr<const bool> life_;
    T* target_ = nullptr;
};

}  // namespace engine
