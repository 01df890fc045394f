#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    realtimeSinceStartup = 0;
    timeAsDouble = 0;
}

}  // namespace engine
