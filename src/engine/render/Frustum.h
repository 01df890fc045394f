// The six planes of a camera's view volume in world space (its far plane is the far clip), and
// the box test visibility uses.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

#include <array>

namespace engine {

class Camera;

class Frustum {
public:
    explicit Frustum(const glm::mat4& worldToClip);
    static Frustum Of(const Camera& camera);

    // False only when the box lies wholly outside one plane; a box near a corner may pass.
    bool Intersects(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_{};   // inside where dot(plane.xyz, p) + plane.w >= 0
};

// The world box around `local` moved by `localToWorld`.
Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld);

}  // namespace engine
