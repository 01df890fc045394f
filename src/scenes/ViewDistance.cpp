/*
 * Turns the stored whole number into a usable distance: 120 gives 120.0, while 0 or -5 gives 80.0.
 */
#include "scenes/ViewDistance.h"

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"

float ViewDistance::FromPrefs() {
    const int stored = engine::Prefs::Current().GetInt("PlayerFar", 0);
    if (stored > 0) return static_cast<float>(stored);
    if (stored < 0) engine::Debug::LogWarning("the view distance \"PlayerFar\" is ", stored, "; using ", kDefault);
    return static_cast<float>(kDefault);
}
