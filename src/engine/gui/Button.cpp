#include "engine/gui/Button.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A listener may add or remove listeners (or destroy the button): walk a copy.
    const auto listeners = onClick;
    for (const auto& listener : listeners)
        if (listener) listener();
    return true;
}

}  // namespace engine
