// Keeps the block light field right when one cell changes: darkens what can no longer be lit and
// floods again from the emitters that remain. Runs inside Map::SetBlockAndRecompute, after the sun.
// One shared work queue, so no light operation may start while another runs.
#pragma once

#include <cstdint>
#include <vector>

#include "voxel/Vector3i.h"

class Map;

class LightComputer {
public:
    static constexpr uint8_t MIN_LIGHT = 1;
    static constexpr uint8_t MAX_LIGHT = 15;
    static constexpr uint8_t STEP_LIGHT = 1;

    static void RecomputeLightAtPosition(Map& map, Vector3i pos);

private:
    static void Scatter(Map& map, Vector3i pos);
    static void Scatter(Map& map, std::vector<Vector3i>& queue);   // seeds the emitters in it, floods
    static void RemoveLight(Map& map, Vector3i pos);
    static void RemoveLight(Map& map, std::vector<Vector3i>& queue);

    // Read by index while cells are appended: breadth first. Kept between calls for its capacity.
    static inline std::vector<Vector3i> list;
    static inline std::vector<Vector3i> relight;
};
