// Which block the view points at: the first point where a ray enters a pickable block, for the
// block editor's highlight, removal and placement. Blocks are unit cubes centred on their integer
// cells; empty and fluid cells are looked through, every other block is picked as a full cube.
#pragma once

#include <optional>

#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"

class Map;

class MapRayIntersection {
public:
    static constexpr float kMaxFloat = 3.4028235e38f;      // "misses"
    static constexpr float kSmallestFloat = 1.401298e-45f;  // a direction this small is parallel

    // The point where the ray (unit direction) first enters a pickable block closer than
    // `distance`, or nothing. Every cell of the box between the rounded ends of the ray is tested
    // (z outermost, then y, then x), so keep `distance` short. A hit at exactly `distance` is no hit.
    static std::optional<engine::Vector3> Intersection(const Map& map, const engine::Ray& ray, float distance);

    // The ray parameter where the ray meets the unit cube centred on `blockPos` (slab test), or
    // kMaxFloat when it misses. From inside the cube: where the ray leaves it.
    static float BlockRayIntersection(engine::Vector3 blockPos, const engine::Ray& ray);
};
