// The sun light flood shared by the single-cell repair and the bulk lighting of a new chunk
// column: reads `queue` by index while appending, so it runs breadth first and allocates nothing
// once the queue has grown. `spreads(p)` may hold a cell back (bulk lighting keeps light out of
// columns not built yet).
#pragma once

#include <cstddef>
#include <vector>

#include "voxel/FloodCell.h"
#include "voxel/LightComputerUtils.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

template <class Spreads>
void SunLightFlood(Map& map, std::vector<Vector3i>& queue, Spreads spreads) {
    SunLightMap& sun = map.GetSunLightmap();
    Map3D<uint8_t>& lights = sun.GetLights();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Vector3i p = queue[i];
        if (p.y < 0) continue;
        const FloodCell cell(map, p);
        const Chunk2D<int16_t>* rays = sun.GetRays().GetChunk(cell.chunkPos.x, cell.chunkPos.z);
        Chunk3D<uint8_t>* light = lights.GetChunk(cell.chunkPos);
        const int level = FloodCell::InSun(rays, cell.ColumnIndex(), p.y) ? SunLightMap::MAX_LIGHT
                                                                          : FloodCell::Read(light, cell.index);
        const int next = level - LightComputerUtils::GetLightStep(cell.Own());
        if (next < 2) continue;
        if (!spreads(p)) continue;
        for (int k = 0; k < 6; ++k) {
            const Vector3i q = p + Vector3i::directions[k];
            const BlockData b = cell.Neighbour(map, k);
            if (b.IsAlpha()) {
                bool raised;
                if (!cell.Inside(k)) {
                    raised = sun.SetMaxLight(static_cast<uint8_t>(next), q);   // refuses cells in the sun
                } else if (FloodCell::InSun(rays, cell.NeighbourColumnIndex(k), q.y)) {
                    raised = false;
                } else {
                    if (!light) light = &lights.GetChunkInstance(cell.chunkPos);
                    raised = FloodCell::Raise(*light, cell.NeighbourIndex(k), static_cast<uint8_t>(next));
                }
                if (raised) queue.emplace_back(q.x, q.y, q.z);
            }
            if (!b.IsEmpty()) LightComputerUtils::SetLightDirty(map, q, cell.NeighbourChunk(map, k));
        }
    }
}
