// Draws what a camera sees into a picture in memory instead of onto the screen: the portraits and
// full-body pictures of the creatures, rendered from their own models. The camera and what it
// looks at usually live in a small scene of their own that is never loaded, so nothing of them
// shows in the game's frame.
//
// It needs a current OpenGL 3.3 context (the game's window, or an OffscreenContext); Create
// answers nothing where there is none, so a headless run can fall back to plain pictures.
#pragma once

#include "engine/render/GLRenderer.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace engine {

class Camera;

// True when some OpenGL context is current on this thread.
bool HasCurrentGLContext();

class PictureRenderer {
public:
    static std::unique_ptr<PictureRenderer> Create();
    ~PictureRenderer();
    PictureRenderer(const PictureRenderer&) = delete;
    PictureRenderer& operator=(const PictureRenderer&) = delete;

    // A picture of width x height pixels (row 0 at the bottom) drawn `supersample` times larger
    // and averaged down, so edges come out smooth. The camera clears to its background colour,
    // which comes out fully transparent. The caller's framebuffer and viewport are kept.
    std::shared_ptr<Texture2D> Render(const Camera& camera, int width, int height, int supersample = 2);

private:
    explicit PictureRenderer(std::unique_ptr<GLRenderer> renderer) : renderer_(std::move(renderer)) {}
    bool EnsureTarget(int width, int height);

    std::unique_ptr<GLRenderer> renderer_;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace engine
