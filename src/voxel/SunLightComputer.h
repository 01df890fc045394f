// Repairs the sun light after one cell changed: moves the column's sun height, then darkens and
// refloods what the change shaded or lets light flow into what it opened. Runs first inside
// Map::SetBlockAndRecompute. Its own shared work queue, separate from the block light's.
#pragma once

#include <cstdint>
#include <vector>

#include "voxel/Vector3i.h"

class Map;

class SunLightComputer {
public:
    static constexpr uint8_t MIN_LIGHT = 1;
    static constexpr uint8_t MAX_LIGHT = 15;
    static constexpr uint8_t STEP_LIGHT = 1;

    static void ComputeRayAtPosition(Map& map, int x, int z);   // sun height = GetMaxY + 1
    static void RecomputeLightAtPosition(Map& map, Vector3i pos);

private:
    static void Scatter(Map& map, std::vector<Vector3i>& queue);
    static void UpdateLight(Map& map, Vector3i pos);   // floods in from the six neighbours
    static void RemoveLight(Map& map, Vector3i pos);
    static void RemoveLight(Map& map, std::vector<Vector3i>& queue);

    static inline std::vector<Vector3i> list;
    static inline std::vector<Vector3i> relight;
};
