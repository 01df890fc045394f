// An OpenGL 3.3 core context without any window, through EGL's surfaceless platform, drawing into
// a framebuffer of its own: what tests and benchmarks draw real frames into when there is no
// display at all. Create answers nothing (with the reason on the debug log) where no such context can be
// made, so callers skip instead of failing.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class OffscreenContext {
public:
    static std::unique_ptr<OffscreenContext> Create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Bind() const;   // makes the context current and its framebuffer the drawing target
    unsigned framebuffer() const { return framebuffer_; }

private:
    OffscreenContext() = default;

    int width_ = 0;
    int height_ = 0;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
};

// The pixels of the bound framebuffer, RGBA, row 0 at the top (as pictures are stored).
std::vector<std::uint8_t> ReadPixelsTopDown(int width, int height);
// One pixel of the bound framebuffer, (x, y) from the bottom-left as OpenGL counts.
Color32 ReadPixel(int x, int y);

}  // namespace engine
