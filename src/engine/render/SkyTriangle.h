// The sky as one triangle over the whole screen, on the far plane: drawn after the opaque world
// with the depth test, it shades only the pixels the world left uncovered, and each works out the
// gradient from its own direction. Every corner lies in front of the eye, so no rasteriser has to
// clip it against the eye's plane (where some give the far plane a depth nearer than the world's).
#pragma once

namespace engine {

class SkyTriangle {
public:
    // Needs a current OpenGL context.
    SkyTriangle();
    ~SkyTriangle();
    SkyTriangle(const SkyTriangle&) = delete;
    SkyTriangle& operator=(const SkyTriangle&) = delete;

    void Draw() const;   // with the sky program in use and its uniforms set

private:
    unsigned vao_ = 0;   // the corners come from the vertex number, but core OpenGL wants a VAO
};

}  // namespace engine
