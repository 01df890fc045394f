/*
 * Finds the nearest unbuilt column by scanning the whole square around the centre and keeping the
 * smallest squared distance.
 */
#include "voxel/ColumnMap.h"

std::optional<Vector3i> ColumnMap::GetClosestEmptyColumn(int cx, int cz, int rad) {
    return GetClosestEmptyColumn(cx, cz, rad, nullptr);
}

std::optional<Vector3i> ColumnMap::GetClosestEmptyColumn(int cx, int cz, int rad,
                                                         const std::function<bool(int x, int z)>& wanted) {
    const Vector3i center{cx, 0, cz};
    std::optional<Vector3i> best;
    for (int z = cz - rad; z <= cz + rad; ++z) {
        for (int x = cx - rad; x <= cx + rad; ++x) {
            const Vector3i column{x, 0, z};
            const int d = Vector3i::DistanceSquared(center, column);
            // Cuts the square to a disc: with rad 2, offset (2, 1) gives 5 > 4 and is skipped.
            if (d > rad * rad) continue;
            if (IsBuilt(x, z)) continue;
            if (wanted && !wanted(x, z)) continue;
            // The <= keeps the earlier find at equal distance, so scan order settles ties.
            if (best && Vector3i::DistanceSquared(*best, center) <= d) continue;
            best = column;
        }
    }
    return best;
}
