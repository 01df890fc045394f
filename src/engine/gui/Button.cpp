/*
 * Runs a button's click callbacks.
 */
#include "engine/gui/Button.h"

#include "engine/gui/Listeners.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !IsRunning()) return false;
    // Calling an empty std::function throws, hence the test.
    if (onAnyClick) onAnyClick();
    CallListeners(onClick);
    return true;
}

}  // namespace engine
