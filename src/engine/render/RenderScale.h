// How many of the screen's pixels the world is drawn at. On a dense screen (a phone at three device
// pixels per point) every pixel of the world costs shading that the eye cannot tell from half as
// many; the world is then drawn into a smaller picture and stretched over the screen, while the GUI
// and its text are drawn afterwards at the screen's full sharpness.
#pragma once

namespace engine {

struct RenderScale {
    // Automatic: at most this many pixels of the world per point of the screen.
    static constexpr float kMostPixelsPerPoint = 2.0f;
    static constexpr float kLeast = 0.25f;   // a chosen scale below this is not honoured

    // The player's choice, a fraction of the screen's pixels in kLeast..1; 0 is automatic.
    static inline float chosen = 0.0f;

    // The fraction of the screen's width and height the world is drawn at.
    static float Effective(float pixelsPerPoint);
    // Whether a stored choice can be used as it stands (0, or kLeast..1).
    static bool Valid(float scale);
};

}  // namespace engine
