/*
 * Keeps each callback with a weak handle on its component's lifeline, so a destroyed component
 * needs no Remove: Raise erases its entry, and size leaves it out even before that.
 */
#include "engine/core/Broadcast.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

Broadcast::Id Broadcast::Add(const Component& listener, std::function<void()> callback) {
    listeners_.push_back({next_, listener.lifeline(), std::move(callback)});
    return next_++;
}

void Broadcast::Remove(Id id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Broadcast::Raise() {
    std::erase_if(listeners_, [](const Listener& l) { return l.life.expired(); });
    // Copied: a callback may change the list, and one removed meanwhile must not run.
    const std::vector<Listener> now = listeners_;
    for (const Listener& listener : now) {
        // Looked up by id in the live list: if A's callback removes B, B is skipped in this same
        // raise.
        const bool stillListed = std::any_of(listeners_.begin(), listeners_.end(),
                                             [&](const Listener& l) { return l.id == listener.id; });
        // Expiry is checked again because an earlier callback may have destroyed this component.
        if (stillListed && !listener.life.expired()) listener.callback();
    }
}

std::size_t Broadcast::size() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return !l.life.expired(); }));
}

}  // namespace engine
