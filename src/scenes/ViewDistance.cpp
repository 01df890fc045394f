#include "scenes/ViewDistance.h"

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "ui/GUIManager.h"

float ViewDistance::FromPrefs() {
    const int stored = engine::Prefs::Current().GetInt("PlayerFar", 0);
    const int used = GUIManager::ViewDistanceFrom(stored);
    // The value said is the one the camera and the slider get.
    if (stored != 0 && used != stored)
        engine::Debug::LogWarning("the view distance \"PlayerFar\" is ", stored, "; using ", used);
    return static_cast<float>(used);
}
