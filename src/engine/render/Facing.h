// Which way a triangle faces, in a mesh's own axes: one of the six axis directions, or any other
// way. A mesh whose triangles are grouped by facing lets the renderer skip the groups that are all
// turned away from the eye: every triangle facing +x lies inside the mesh's box, so from an eye at
// or below the box's least x none of them shows its front. Blocks are nearly all such faces: about
// half of a chunk's triangles are skipped before the rasteriser sees them.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"

#include <array>
#include <cmath>

namespace engine {

// The order of the groups in a mesh: the three positive sides first and the three negative ones
// last, with the other ones (always drawn) between, so that the groups seen from an eye off a
// corner of the box above it come in at most two runs.
enum class Facing : int { PlusX, PlusZ, PlusY, Other, MinusX, MinusZ, MinusY };
constexpr int kFacings = 7;
// After the seven facing groups a mesh may have seven more, in the same order: detail that only
// shows close to the eye (the inner faces between two see-through cubes, which a leaf canopy is
// mostly made of). From further than RenderSettings::nearDetailDistance the renderer leaves them
// out; group kNearDetail + g holds the near detail facing the way of group g.
constexpr int kNearDetail = kFacings;
constexpr int kGroups = 2 * kFacings;
using FacingCounts = std::array<int, kGroups>;   // index counts per group, in the order above

// The front of triangle (a, b, c) is the side from which its corners run clockwise, in the world's
// left-handed axes: cross(b - a, c - a) points to it.
inline Facing FacingOf(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 n = glm::cross(b - a, c - a);
    const Vector3 m = glm::abs(n);
    const float tiny = 1e-6f * (m.x + m.y + m.z);
    if (m.y <= tiny && m.z <= tiny && m.x > 0) return n.x > 0 ? Facing::PlusX : Facing::MinusX;
    if (m.x <= tiny && m.z <= tiny && m.y > 0) return n.y > 0 ? Facing::PlusY : Facing::MinusY;
    if (m.x <= tiny && m.y <= tiny && m.z > 0) return n.z > 0 ? Facing::PlusZ : Facing::MinusZ;
    return Facing::Other;
}

// Bit i set: facing group i may show its front to an eye at `eye` (both in the mesh's own axes).
// The near detail's bits are not set here: they go by distance too, which the renderer knows.
inline unsigned VisibleFacings(Vector3 eye, const Bounds& box) {
    unsigned mask = 1u << static_cast<int>(Facing::Other);
    if (eye.x > box.min.x) mask |= 1u << static_cast<int>(Facing::PlusX);
    if (eye.z > box.min.z) mask |= 1u << static_cast<int>(Facing::PlusZ);
    if (eye.y > box.min.y) mask |= 1u << static_cast<int>(Facing::PlusY);
    if (eye.x < box.max.x) mask |= 1u << static_cast<int>(Facing::MinusX);
    if (eye.z < box.max.z) mask |= 1u << static_cast<int>(Facing::MinusZ);
    if (eye.y < box.max.y) mask |= 1u << static_cast<int>(Facing::MinusY);
    return mask;
}

}  // namespace engine
