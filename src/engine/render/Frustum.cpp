/*
 * Takes the six clip planes out of a world-to-clip matrix and tests world boxes against them, with
 * a helper that turns a mesh's local box into such a world box.
 */
#include "engine/render/Frustum.h"

#include "engine/render/Camera.h"

namespace engine {

Frustum::Frustum(const glm::mat4& m) {
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // A point is inside when -w <= x <= w in clip space, so w + x >= 0 gives the left plane, and
    // so on. The planes are not normalised: the test needs only the sign.
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

Frustum Frustum::Of(const Camera& camera) {
    return Frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        // The corner farthest along the plane's normal decides.
        const Vector3 p{plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                        plane.z >= 0 ? box.max.z : box.min.z};
        if (plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w < 0) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const glm::mat4& localToWorld) {
    const Vector3 center = Vector3(localToWorld * glm::vec4(local.center(), 1.0f));
    const Vector3 e = local.extents();
    Vector3 extents{0.0f};
    // Each axis adds its absolute reach: a box of half size 1 turned 45 degrees about y gets 0.707
    // + 0.707 = 1.414 along x and z.
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vector3(localToWorld[axis])) * e[axis];
    return {center - extents, center + extents};
}

}  // namespace engine
