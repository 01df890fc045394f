/*
 * Prepares sun heights for one chunk column, then gathers the cells that may pass light on and
 * hands them to the sun flood. ComputeRays has to run before Scatter, which reads the heights of
 * the column and of its border. The seed list is shared between calls, so two scatters must not
 * overlap.
 */
#include "voxel/ChunkSunLightComputer.h"

#include <algorithm>

#include "voxel/ColumnMap.h"
#include "voxel/FloodCell.h"
#include "voxel/Map.h"
#include "voxel/SunLightComputer.h"
#include "voxel/SunLightFlood.h"

void ChunkSunLightComputer::ComputeRays(Map& map, int cx, int cz) {
    // For cx = 0, x runs from -1 to 16: the border gives edge cells a neighbour height to compare
    // with.
    for (int z = 16 * cz - 1; z <= 16 * cz + 16; ++z)
        for (int x = 16 * cx - 1; x <= 16 * cx + 16; ++x) SunLightComputer::ComputeRayAtPosition(map, x, z);
}

// In a column of height 5 beside one of height 9, cells 5 to 8 are sunlit next to shade and must
// seed.
int ChunkSunLightComputer::ComputeMaxY(const SunLightMap& lightmap, int x, int z) {
    int top = lightmap.GetSunHeight(x, z);
    top = std::max(top, lightmap.GetSunHeight(x - 1, z));
    top = std::max(top, lightmap.GetSunHeight(x + 1, z));
    top = std::max(top, lightmap.GetSunHeight(x, z - 1));
    top = std::max(top, lightmap.GetSunHeight(x, z + 1));
    return top;
}

void ChunkSunLightComputer::Scatter(Map& map, ColumnMap& columnMap, int cx, int cz) {
    const SunLightMap& sun = map.GetSunLightmap();
    list.clear();
    for (int x = 16 * cx; x <= 16 * cx + 15; ++x) {
        for (int z = 16 * cz; z <= 16 * cz + 15; ++z) {
            // From y = 0: cells already holding spilled light seed too, not only the sunlit band.
            // Reads as sun.GetLight(x, y, z) > 1, with the column's chunks found once per layer.
            const int top = ComputeMaxY(sun, x, z);
            const Chunk2D<int16_t>* rays = sun.GetRays().GetChunk(x >> 4, z >> 4);
            const std::size_t column = Map2D<int16_t>::LocalIndexOf(x, z);
            for (int y = 0; y <= top;) {
                const Chunk3D<uint8_t>* light = sun.GetLights().GetChunk(Chunk::ToChunkPosition(x, y, z));
                // The inner loop advances y one chunk layer at a time: with top 20 it covers 0-15,
                // then 16-20.
                for (const int layerTop = std::min(top, y | 15); y <= layerTop; ++y) {
                    if (FloodCell::InSun(rays, column, y) ||
                        FloodCell::Read(light, Chunk::IndexOfWorld({x, y, z})) > MIN_LIGHT)
                        list.emplace_back(x, y, z);
                }
            }
        }
    }
    Scatter(map, columnMap, list);
}

void ChunkSunLightComputer::Scatter(Map& map, ColumnMap& columnMap, std::vector<Vector3i>& queue) {
    SunLightFlood(map, queue, [&columnMap](Vector3i p) { return columnMap.IsBuilt(p.x >> 4, p.z >> 4); });
}
