// The frame rate the game asks for (the player's controller asks for 60, the main menu 100). A
// windowed run whose display does not pace the frames (no vertical sync) sleeps away the rest of a
// frame that ended early; 0 or less means as fast as it goes.
#pragma once

namespace engine {

class FrameRate {
public:
    static inline int target = 0;

    // How long to wait after a frame whose work took `elapsedSeconds`; 0 when none.
    static double RemainingSeconds(double elapsedSeconds) {
        if (target <= 0) return 0.0;
        const double left = 1.0 / target - elapsedSeconds;
        return left > 0.0 ? left : 0.0;
    }
};

}  // namespace engine
