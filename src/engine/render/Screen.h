// The size of the drawing surface in pixels, as the window reports it (or as a headless run or a
// test sets it). Cameras take their aspect from it and the GUI lays out in it.
#pragma once

namespace engine {

struct Screen {
    static inline int width = 800;
    static inline int height = 600;
    // Pixels per point of the window (the browser's device pixel ratio); 1 without a window.
    static inline float pixelsPerPoint = 1.0f;
};

}  // namespace engine
