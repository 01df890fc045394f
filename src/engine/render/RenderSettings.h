// Scene-wide light and air of the world: the ambient colours every lit shader adds, the sky that
// cameras draw behind everything and that fog fades into, and the fog itself. The sky is skyColor
// overhead and grows lighter toward the horizon (skyColor mixed toward white by horizonLift
// there). Fog reaches the sky's colour in each direction at its end (the camera's far clip, or
// fogEnd when that is nearer: the edge of what is built) and starts at fogStart of that distance,
// so the world's edge vanishes into the sky instead of being cut off.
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
    static inline float fogStart = 0.6f;   // fraction of the fog's end where it begins
    static inline float fogEnd = 0.0f;     // distance where fog is whole; 0: the far clip
    static inline float horizonLift = 0.0f;   // 0: one flat colour to the horizon
    // A mesh whose box lies further than this from the eye is drawn without its near detail group
    // (Facing.h); by default it is always drawn.
    static inline float nearDetailDistance = 1e30f;

    static Color HorizonColor() { return Color::Lerp(skyColor, Color::white(), horizonLift); }

    static void Reset();   // the defaults above, for tests and scene loads
};

}  // namespace engine
