// Scene-wide light and air of the world: the ambient colours every lit shader adds, the sky colour
// that cameras clear to and that fog fades into, and the fog itself. Fog starts at fogStart (a
// fraction of the camera's far clip) and reaches the sky colour exactly at the far clip, so chunks
// vanish into the sky instead of being cut off.
#pragma once

#include "engine/math/Color.h"

namespace engine {

struct RenderSettings {
    // The world's own light: grey from above and below, white from the horizon.
    static inline Color ambientSkyColor{0.6691f, 0.6691f, 0.6691f, 1.0f};
    static inline Color ambientEquatorColor{1.0f, 1.0f, 1.0f, 1.0f};
    static inline Color ambientGroundColor{0.6691f, 0.6691f, 0.6691f, 1.0f};
    static inline Color skyColor{0.53f, 0.75f, 0.95f, 1.0f};
    static inline Color blockLightTint{1.0f, 0.85f, 0.6f, 1.0f};       // warm lamp and torch light
    static inline bool fog = true;
    static inline float fogStart = 0.6f;   // fraction of the far clip where fog begins

    static void Reset();   // the defaults above, for tests and scene loads
};

}  // namespace engine
