// The size of the drawing surface in pixels, as the window reports it (or as a headless run or a
// test sets it). Cameras take their aspect from it and the GUI lays out in it.
#pragma once

namespace engine {

struct Screen {
    static inline int width = 800;
    static inline int height = 600;
};

}  // namespace engine
