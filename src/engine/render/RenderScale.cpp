/*
 * Picks the world's drawing scale: a valid nonzero choice wins, otherwise the screen's density
 * decides.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>

namespace engine {

bool RenderScale::Valid(float scale) { return scale == 0.0f || (scale >= kLeast && scale <= 1.0f); }

float RenderScale::Effective(float pixelsPerPoint) {
    if (Valid(chosen) && chosen > 0.0f) return chosen;
    if (!(pixelsPerPoint > kMostPixelsPerPoint)) return 1.0f;
    // 3 pixels per point give 2/3; from 8 up, kLeast holds.
    return std::max(kMostPixelsPerPoint / pixelsPerPoint, kLeast);
}

}  // namespace engine
