/*
 * Updates block light around a changed cell with queue-driven floods. Removal darkens everything
 * that may have been lit from the cell, collects the brighter cells and emitters it meets, and
 * scatters again from those. The work lists are reused, so each entry point clears them first.
 */
#include "voxel/LightComputer.h"

#include "voxel/FloodCell.h"
#include "voxel/LightComputerUtils.h"
#include "voxel/Map.h"

void LightComputer::RecomputeLightAtPosition(Map& map, Vector3i pos) {
    const uint8_t stored = map.GetLightmap().GetLight(pos);
    const uint8_t emit = map.GetBlock(pos).GetLight();
    // Removal blanks the cell, so it must come before the flood that puts the cell's own emission
    // back.
    if (stored > emit) RemoveLight(map, pos);
    if (emit >= 2) Scatter(map, pos);
}

void LightComputer::Scatter(Map& map, Vector3i pos) {
    list.clear();
    list.push_back(pos);
    Scatter(map, list);
}

void LightComputer::Scatter(Map& map, std::vector<Vector3i>& queue) {
    LightMap& lightmap = map.GetLightmap();
    Map3D<uint8_t>& lights = lightmap.GetLights();
    const std::size_t seeds = queue.size();
    for (std::size_t i = 0; i < seeds; ++i) {
        const uint8_t emit = map.GetBlock(queue[i]).GetLight();
        if (emit >= 2) lightmap.SetMaxLight(emit, queue[i]);   // an emitter's own cell, even opaque
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // Copied, not referenced: adding to the queue below can reallocate it.
        const Vector3i p = queue[i];
        // Cells below y = 0 may receive light but do not pass it on, so the flood cannot run down
        // without end.
        if (p.y < 0) continue;
        const FloodCell cell(map, p);
        Chunk3D<uint8_t>* light = lights.GetChunk(cell.chunkPos);
        // The loss depends on the cell being left: light 14 with a step of 1 offers 13 to each
        // neighbour. Below 2 nothing would rise above the floor of 1.
        const int next = FloodCell::Read(light, cell.index) - LightComputerUtils::GetLightStep(cell.Own());
        if (next < 2) continue;
        for (int k = 0; k < 6; ++k) {
            const Vector3i q = p + Vector3i::directions[k];
            const BlockData b = cell.Neighbour(map, k);
            if (b.IsAlpha()) {
                bool raised;
                if (cell.Inside(k)) {
                    // The light chunk is created only once there is a value to store in it.
                    if (!light) light = &lights.GetChunkInstance(cell.chunkPos);
                    raised = FloodCell::Raise(*light, cell.NeighbourIndex(k), static_cast<uint8_t>(next));
                } else {
                    raised = lightmap.SetMaxLight(static_cast<uint8_t>(next), q);
                }
                // Only a cell that became brighter is queued again, which is what ends the flood.
                if (raised) queue.emplace_back(q.x, q.y, q.z);
            }
            if (!b.IsEmpty()) LightComputerUtils::SetLightDirty(map, q, cell.NeighbourChunk(map, k));
        }
    }
}

void LightComputer::RemoveLight(Map& map, Vector3i pos) {
    list.clear();
    list.push_back(pos);
    RemoveLight(map, list);
}

void LightComputer::RemoveLight(Map& map, std::vector<Vector3i>& queue) {
    LightMap& lightmap = map.GetLightmap();
    Map3D<uint8_t>& lights = lightmap.GetLights();
    // The starting cells count as full bright, so everything lit from them is found darker.
    for (const Vector3i p : queue) lightmap.SetLight(MAX_LIGHT, p);
    relight.clear();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Vector3i p = queue[i];
        if (p.y < 0) continue;
        const FloodCell cell(map, p);
        Chunk3D<uint8_t>& light = lights.GetChunkInstance(cell.chunkPos);
        const int level = FloodCell::Read(&light, cell.index);
        // Blanked after its level was read; a cell queued twice reads 1 the second time and stops
        // there.
        light.SetUnchecked(MIN_LIGHT, cell.index);
        if (level - 1 < 2) continue;
        for (int k = 0; k < 6; ++k) {
            const Vector3i q = p + Vector3i::directions[k];
            const BlockData b = cell.Neighbour(map, k);
            if (b.IsAlpha()) {
                const int there =
                    cell.Inside(k) ? FloodCell::Read(&light, cell.NeighbourIndex(k)) : lightmap.GetLight(q);
                // At level 10, a neighbour at 9 is darkened too, while one at 10 or 12 has another
                // source and becomes a seed.
                if (there < level) queue.emplace_back(q.x, q.y, q.z);   // lit from here: goes dark too
                else relight.emplace_back(q.x, q.y, q.z);               // will shine back in
            }
            // Emitters seed even when opaque or darkened, since Scatter restores their own light
            // first.
            if (b.GetLight() >= 2) relight.emplace_back(q.x, q.y, q.z);
            if (!b.IsEmpty()) LightComputerUtils::SetLightDirty(map, q, cell.NeighbourChunk(map, k));
        }
    }
    // Relighting waits until all darkening is done, or fresh light would be removed as old.
    // Scatter reads each seed's current level, so one darkened since it was listed adds nothing
    // unless it emits.
    Scatter(map, relight);
}
