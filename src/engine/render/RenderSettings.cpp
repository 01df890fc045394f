/*
 * Puts the shared static settings back to their defaults, which are written out a second time here
 * and must match the header's initialisers.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientSkyColor = {0.6691f, 0.6691f, 0.6691f, 1.0f};
    ambientEquatorColor = {1.0f, 1.0f, 1.0f, 1.0f};
    ambientGroundColor = {0.6691f, 0.6691f, 0.6691f, 1.0f};
    skyColor = {0.53f, 0.75f, 0.95f, 1.0f};
    blockLightTint = {1.0f, 0.85f, 0.6f, 1.0f};
    fog = true;
    fogStart = 0.6f;
    fogEnd = 0.0f;
    horizonLift = 0.0f;
    nearDetailDistance = 1e30f;
}

}  // namespace engine
