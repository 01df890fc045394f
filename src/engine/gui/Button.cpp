/*
 * Runs a button's listeners on a click if it is interactable and running.
 */
#include "engine/gui/Button.h"

#include "engine/gui/Listeners.h"

namespace engine {

bool Button::Click() {
    if (!interactable || !IsRunning()) return false;
    CallListeners(onClick);
    return true;
}

}  // namespace engine
