// The clocks of the frame loop, class-wide as the components read them. The loop writes them at
// the start of every frame; tests may set them directly (time follows timeAsDouble).
#pragma once

namespace engine {

class Time {
public:
    static inline float time = 0;                  // scaled seconds since start, this frame
    static inline float frameTime = 0;             // scaled seconds of this frame; inside OnPhysicsStep the step
    static inline float rawTime = 0;
    static inline float rawFrameTime = 0;
    static inline float stepTime = 0.02f;
    static inline float fixedTime = 0;             // scaled time at the last fixed step
    static inline float timeScale = 1;             // 0 pauses the game: no fixed steps, waits stand still
    static inline float maximumFrameTime = 1.0f / 3.0f;   // most owed time one frame adds for fixed steps
    static inline int frameCount = 0;              // frames begun since start; the first frame is 1
    static inline float sinceStart = 0;            // headless: the sum of the frames' real seconds

    // The scaled clock without float rounding: timed waits compare against it, so a wait of 6 s
    // ends on the same frame however long the game has run.
    static inline double timeAsDouble = 0;

    static void Reset();   // every clock back to its start value, time scale 1
};

}  // namespace engine
