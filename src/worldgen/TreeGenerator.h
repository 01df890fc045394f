// Plants one tree: an 8-block trunk under an ellipsoid crown of leaves (6 across, 3 up and down).
// The crown only fills empty cells; the trunk replaces whatever stands in its way.
#pragma once

#include "voxel/Vector3i.h"

class Block;
class Map;

class TreeGenerator {
public:
    explicit TreeGenerator(Map& map);   // "Wood" and "Leaves"
    TreeGenerator(Map& map, const Block* wood, const Block* leaves) : map(&map), wood(wood), leaves(leaves) {}

    void Generate(int x, int y, int z) { GenerateTree(x, y, z); }
    void GenerateTree(int x, int y, int z);   // (x, y, z): the lowest trunk cell
    void GenerateLeaves(Vector3i center);

    Map* map;
    const Block* wood;
    const Block* leaves;
};
