// The sky as a dome of directions around the eye, its colour worked out once per corner instead of
// once per pixel. Drawn after the opaque world, at the far plane and with the depth test, it shades
// only the pixels the world left uncovered. Its rings lie close where the gradient (which rises with
// the square root of the height above the horizon) changes fast and where the dome curves most, so
// that blended between them the colour stays within a level or two of the exact one everywhere.
#pragma once

#include "engine/math/MathTypes.h"

#include <vector>

namespace engine {

class SkyDome {
public:
    static constexpr int kRings = 16;       // of each spacing above the horizon, up to the zenith
    static constexpr int kSegments = 32;    // around it

    // Unit directions, three per triangle: the rings above the horizon and a cone down to the
    // nadir below it (one colour there, the horizon's).
    static std::vector<Vector3> Triangles();

    // Needs a current OpenGL context.
    SkyDome();
    ~SkyDome();
    SkyDome(const SkyDome&) = delete;
    SkyDome& operator=(const SkyDome&) = delete;

    void Draw() const;   // with the sky program in use and its uniforms set

private:
    unsigned vao_ = 0, buffer_ = 0;
    int count_ = 0;
};

}  // namespace engine
