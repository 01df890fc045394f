/*
 * Finds the nearest pickable block by testing the cells in the box between the ray's two ends and
 * keeping the smallest ray parameter. The direction has unit length, so that parameter is also a
 * length and can be compared with the distance limit.
 */
#include "editing/MapRayIntersection.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Maths.h"
#include "voxel/Map.h"

using engine::Maths;
using engine::Vector3;

std::optional<Vector3> MapRayIntersection::Intersection(const Map& map, const engine::Ray& ray, float distance) {
    const Vector3 a = ray.origin;
    const Vector3 b = ray.origin + ray.direction * distance;
    for (float v : {a.x, a.y, a.z, b.x, b.y, b.z})
        if (!std::isfinite(v)) return std::nullopt;   // no cell to look at
    // Cells are centred on integers, so rounding finds the cell a point is in: 2.6 lies in cell 3,
    // which spans 2.5 to 3.5.
    const Vector3i ra{Maths::RoundToInt(a.x), Maths::RoundToInt(a.y), Maths::RoundToInt(a.z)};
    const Vector3i rb{Maths::RoundToInt(b.x), Maths::RoundToInt(b.y), Maths::RoundToInt(b.z)};
    const Vector3i lo = Vector3i::Min(ra, rb), hi = Vector3i::Max(ra, rb);
    const int x0 = lo.x, x1 = hi.x, y0 = lo.y, y1 = hi.y, z0 = lo.z, z1 = hi.z;

    // Starting at the limit makes it the mark for no hit as well: only a smaller parameter
    // replaces it, so the exact comparison after the loops is enough.
    float best = distance;
    for (int z = z0; z <= z1; ++z)
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const BlockData block = map.GetBlock(x, y, z);
                if (block.IsEmpty() || block.IsFluid()) continue;
                const Vector3 centre(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                best = std::min(best, BlockRayIntersection(centre, ray));
            }
    if (best == distance) return std::nullopt;
    return ray.origin + ray.direction * best;
}

float MapRayIntersection::BlockRayIntersection(Vector3 blockPos, const engine::Ray& ray) {
    float tmin = -kMaxFloat;
    float tmax = kMaxFloat;
    for (int i = 0; i < 3; ++i) {
        const float p = blockPos[i];
        const float o = ray.origin[i];
        const float d = ray.direction[i];
        if (std::fabs(d) <= kSmallestFloat) {
            // Parallel to this slab: inside it puts no limit on t (its faces count as inside).
            if (o < p - 0.5f || o > p + 0.5f) return kMaxFloat;
        } else {
            float t1 = (p - 0.5f - o) / d;
            float t2 = (p + 0.5f - o) / d;
            // With a negative direction the upper face is met first; after the swap t1 is the
            // entry and t2 the exit.
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(t1, tmin);
            tmax = std::min(t2, tmax);
        }
        // The ray must be in all three slabs at once, so an empty overlap is a miss; a negative
        // exit puts the cube behind the origin.
        if (tmin > tmax || tmax < 0.0f) return kMaxFloat;
    }
    return tmin > 0.0f ? tmin : tmax;
}
