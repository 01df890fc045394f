/*
 * Walks the ray through the grid one cell at a time, crossing the nearest cell boundary at each
 * step, until a cell is solid or the length is used up. No cell on the way is skipped, as could
 * happen with fixed-size steps.
 */
#include "bag/BlockInView.h"

#include <cmath>
#include <limits>

#include "voxel/Map.h"

namespace BlockInView {

std::optional<engine::Vector3> FirstHit(const Map& map, engine::Vector3 origin, engine::Vector3 direction,
                                        float length) {
    const float size = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected too.
    if (!(size > 0.0f) || !(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
    const engine::Vector3 d = direction / size;
    // Cell (i, j, k) covers [i - 0.5, i + 0.5): shift by a half to walk unit cells from 0.
    const engine::Vector3 p = origin + engine::Vector3(0.5f);
    // floor, not a plain cast, keeps negative positions right: -0.2 belongs to cell -1, while a
    // cast would give 0.
    int cell[3] = {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                   static_cast<int>(std::floor(p.z))};
    int step[3];
    float next[3], delta[3];
    for (int a = 0; a < 3; ++a) {
        const float da = d[a];
        step[a] = da > 0 ? 1 : (da < 0 ? -1 : 0);
        delta[a] = da != 0 ? std::abs(1.0f / da) : std::numeric_limits<float>::infinity();
        const float boundary = da > 0 ? static_cast<float>(cell[a] + 1) - p[a] : p[a] - static_cast<float>(cell[a]);
        next[a] = da != 0 ? boundary * delta[a] : std::numeric_limits<float>::infinity();
    }
    float travelled = 0.0f;   // where the ray entered the current cell
    for (int guard = 0; guard < 4096; ++guard) {
        // A start inside a solid block returns the origin itself, as travelled is still 0.
        if (map.GetBlock(cell[0], cell[1], cell[2]).IsSolid()) {
            if (travelled >= length) return std::nullopt;
            return origin + d * travelled;
        }
        const int a = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        travelled = next[a];
        if (travelled >= length) return std::nullopt;
        cell[a] += step[a];
        next[a] += delta[a];
    }
    return std::nullopt;
}

}  // namespace BlockInView
