/*
 * Writes the same values as the header's initializers, so a reset restores the starting clock
 * state.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time = frameTime = rawTime = rawFrameTime = fixedTime = 0;
    stepTime = 0.02f;
    timeScale = 1;
    maximumFrameTime = 1.0f / 3.0f;
    frameCount = 0;
    sinceStart = 0;
    timeAsDouble = 0;
}

}  // namespace engine
