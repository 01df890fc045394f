// An axis-aligned box in a mesh's own space or in the world: what visibility tests against the
// camera frusta.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct Bounds {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    Vector3 size() const { return max - min; }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
};

}  // namespace engine
