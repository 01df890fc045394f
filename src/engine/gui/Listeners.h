// Calling a widget's listeners in the order they were added. A listener may add or remove
// listeners (a button's may even destroy the button), so the walk is over a copy. The arguments
// are read again for each listener: one that changes the value passes the new one on.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

template <typename... Args>
void CallListeners(const std::vector<std::function<void(Args...)>>& listeners,
                   const std::type_identity_t<Args>&... args) {
    const auto copy = listeners;
    for (const auto& listener : copy)
        if (listener) listener(args...);
}

}  // namespace engine
