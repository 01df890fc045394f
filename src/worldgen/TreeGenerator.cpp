/*
 * Writes a tree straight into the map's cells. The crown goes in first, centred six cells above
 * the base, and the trunk is written after it, so the upper five logs replace leaves.
 */
#include "worldgen/TreeGenerator.h"

#include "voxel/BlockSet.h"
#include "voxel/Map.h"

TreeGenerator::TreeGenerator(Map& map)
    : map(&map),
      wood(map.GetBlockSet() ? map.GetBlockSet()->GetBlock("Wood") : nullptr),
      leaves(map.GetBlockSet() ? map.GetBlockSet()->GetBlock("Leaves") : nullptr) {}

void TreeGenerator::GenerateTree(int x, int y, int z) {
    GenerateLeaves({x, y + 6, z});
    for (int i = 0; i < 8; ++i) map->SetBlock(BlockData(wood, BlockDirection::Z_PLUS), x, y + i, z);
}

void TreeGenerator::GenerateLeaves(Vector3i center) {
    for (int x = center.x - 6; x <= center.x + 6; ++x) {
        for (int y = center.y - 6; y <= center.y + 6; ++y) {
            for (int z = center.z - 6; z <= center.z + 6; ++z) {
                const float dx = static_cast<float>(center.x - x);
                const float dy = 2.0f * static_cast<float>(center.y - y);
                const float dz = static_cast<float>(center.z - z);
                // Doubling dy flattens the crown: 3 cells straight up gives 36 and passes, 4 gives
                // 64 and fails.
                if (dx * dx + dy * dy + dz * dz <= 36.0f && map->GetBlock(x, y, z).IsEmpty())
                    map->SetBlock(leaves, x, y, z);
            }
        }
    }
}
