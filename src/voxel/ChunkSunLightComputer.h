// Lights a freshly generated column of chunks in bulk: the sun heights of its columns (and a
// one-column border), then a flood from every cell that can leak light sideways. Light may spill
// one cell into a column not built yet but travels no further until that column is lit itself.
#pragma once

#include <cstdint>
#include <vector>

#include "voxel/Vector3i.h"

class ColumnMap;
class Map;
class SunLightMap;

class ChunkSunLightComputer {
public:
    static constexpr uint8_t MIN_LIGHT = 1;
    static constexpr uint8_t MAX_LIGHT = 15;
    static constexpr uint8_t STEP_LIGHT = 1;

    static void ComputeRays(Map& map, int cx, int cz);   // 18 x 18 columns
    static void Scatter(Map& map, ColumnMap& columnMap, int cx, int cz);

    // The highest sun height of the column and its four side neighbours.
    static int ComputeMaxY(const SunLightMap& lightmap, int x, int z);

private:
    static void Scatter(Map& map, ColumnMap& columnMap, std::vector<Vector3i>& queue);

    static inline std::vector<Vector3i> list;
};
