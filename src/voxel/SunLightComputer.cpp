/*
 * Compares a column's sun height before and after an edit and picks the repair from the
 * difference: a lower or unchanged height with a see-through block floods light in, anything else
 * darkens first. Darkening walks outward from the seeds, collects the cells that still have light
 * of their own, and floods again from those. The work lists are static and cleared by each entry
 * path, so a repair must finish before another begins.
 */
#include "voxel/SunLightComputer.h"

#include "voxel/FloodCell.h"
#include "voxel/Map.h"
#include "voxel/SunLightFlood.h"

void SunLightComputer::ComputeRayAtPosition(Map& map, int x, int z) {
    map.GetSunLightmap().SetSunHeight(map.GetMaxY(x, z) + 1, x, z);
}

void SunLightComputer::RecomputeLightAtPosition(Map& map, Vector3i pos) {
    SunLightMap& sun = map.GetSunLightmap();
    const int oldHeight = sun.GetSunHeight(pos.x, pos.z);
    ComputeRayAtPosition(map, pos.x, pos.z);
    const int newHeight = sun.GetSunHeight(pos.x, pos.z);
    if (newHeight < oldHeight) {
        // The top went down: the opened cells are in the sun now and shine sideways at 15.
        list.clear();
        for (int y = newHeight; y <= oldHeight; ++y) {
            sun.SetLight(MIN_LIGHT, {pos.x, y, pos.z});
            list.push_back({pos.x, y, pos.z});
        }
        Scatter(map, list);
    } else if (newHeight > oldHeight) {
        // The top went up: everything the sun lit under the new top must be taken back.
        list.clear();
        // Placing a block at y = 9 over a height of 5 makes the new height 10 and queues 5 to 10.
        // Cells 5 to 9 are darkened; cell 10 is still in the sun and becomes a source for the
        // reflood.
        for (int y = oldHeight; y <= newHeight; ++y) list.push_back({pos.x, y, pos.z});
        RemoveLight(map, list);
    } else if (map.GetBlock(pos).IsAlpha()) {
        // The height did not move, so light can only arrive from cells next to this one.
        UpdateLight(map, pos);
    } else {
        RemoveLight(map, pos);
    }
}

void SunLightComputer::Scatter(Map& map, std::vector<Vector3i>& queue) {
    SunLightFlood(map, queue, [](Vector3i) { return true; });
}

void SunLightComputer::UpdateLight(Map& map, Vector3i pos) {
    list.clear();
    for (const Vector3i d : Vector3i::directions) list.push_back(pos + d);
    Scatter(map, list);
}

void SunLightComputer::RemoveLight(Map& map, Vector3i pos) {
    list.clear();
    list.push_back(pos);
    RemoveLight(map, list);
}

void SunLightComputer::RemoveLight(Map& map, std::vector<Vector3i>& queue) {
    SunLightMap& sun = map.GetSunLightmap();
    Map3D<uint8_t>& lights = sun.GetLights();
    // Each seed starts at full level whatever it held before, so any shaded neighbour at 14 or
    // less is followed and darkened too.
    for (const Vector3i p : queue) sun.SetLight(MAX_LIGHT, p);
    relight.clear();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // A copy, since the appends below may reallocate the queue.
        const Vector3i p = queue[i];
        if (p.y < 0) continue;
        if (p.y >= sun.GetSunHeight(p.x, p.z)) {   // in the sun: a source for the reflood
            relight.push_back(p);
            continue;
        }
        const FloodCell cell(map, p);
        const Chunk2D<int16_t>* rays = sun.GetRays().GetChunk(cell.chunkPos.x, cell.chunkPos.z);
        Chunk3D<uint8_t>& light = lights.GetChunkInstance(cell.chunkPos);
        const int level =
            FloodCell::InSun(rays, cell.ColumnIndex(), p.y) ? MAX_LIGHT : FloodCell::Read(&light, cell.index);
        // Darkened before the neighbours are visited, so a cell queued twice reads 1 the second
        // time and stops at the test below.
        light.SetUnchecked(MIN_LIGHT, cell.index);
        const int next = level - 1;
        if (next < 2) continue;
        for (int k = 0; k < 6; ++k) {
            const Vector3i q = p + Vector3i::directions[k];
            const BlockData b = cell.Neighbour(map, k);
            if (b.IsAlpha()) {
                int there;
                if (!cell.Inside(k)) there = sun.GetLight(q);
                else if (FloodCell::InSun(rays, cell.NeighbourColumnIndex(k), q.y)) there = MAX_LIGHT;
                else there = FloodCell::Read(&light, cell.NeighbourIndex(k));
                // With p at 9, next is 8: a neighbour at 8 may have been lit by p and is darkened
                // in turn, while one at 9 or more cannot owe its light to p and is kept as a
                // source.
                if (there > next) relight.emplace_back(q.x, q.y, q.z);   // as bright as p was
                else queue.emplace_back(q.x, q.y, q.z);
            }
            if (!b.IsEmpty()) LightComputerUtils::SetLightDirty(map, q, cell.NeighbourChunk(map, k));
        }
    }
    // Runs only once the darkening is done, or light spread early could be taken for old light and
    // removed. The flood reads each source's level afresh, so a source darkened after it was
    // collected does not bring its old value back.
    Scatter(map, relight);
}
