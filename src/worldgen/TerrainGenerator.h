// Fills the world one chunk column at a time with water, sand, dirt and stone from five noise
// windows, and later turns sun-lit dirt into grass. The terrain is made again at every start from
// the world's seeds, so every formula here decides where the player's saved edits land.
#pragma once

#include "engine/core/Routine.h"
#include "state/WorldSave.h"
#include "voxel/Vector3i.h"
#include "worldgen/NoiseArray2D.h"
#include "worldgen/NoiseArray3D.h"

class Block;
class ColumnMap;
class Map;

class TerrainGenerator {
public:
    static constexpr int WATER_LEVEL = 50;

    TerrainGenerator(Map& map, const WorldSeeds& seeds);

    // One chunk layer per step, from the bottom up, until a layer has nothing in it; as many
    // steps a frame as the budget lets through (one a frame without one).
    engine::Routine Generate(int cx, int cz, engine::StepBudget* budget = nullptr);
    // The same work without frames: the column's 2D windows, then one layer (false when empty).
    void PrepareColumn(int cx, int cz);
    bool GenerateLayer(int cx, int cy, int cz);

    // The chunk plus a one-cell ring into the eight neighbouring columns. The ring is written
    // only into columns not built yet: a built column already holds those very cells, and any
    // difference is the player's edit.
    bool GenerateChunk(Vector3i chunkPos);
    // Grass on sun-lit dirt of the column and of the ring around it (built neighbours excepted).
    void GeneratePlants(int cx, int cz);

    int GetTerrainHeight(int x, int z) const;
    int GetIslandHeight(int x, int z) const;
    void GenerateBlockForBaseTerrain(Vector3i worldPos);
    void GenerateBlockForIsland(Vector3i worldPos, int deep = 0, int height = 0);

    static bool IsInRange(float val, float min, float max) { return min <= val && val <= max; }

    NoiseArray2D terrainNoise;
    NoiseArray3D terrainNoise3D;
    NoiseArray2D islandNoise;
    NoiseArray3D islandNoise3D;
    NoiseArray3D caveNoise3D;
    Map& map;
    // The world builder's record of started columns; without one (tools, tests of the terrain
    // alone) the ring is always written.
    const ColumnMap* builtColumns = nullptr;
    const Block* water;
    const Block* grass;
    const Block* dirt;
    const Block* sand;
    const Block* stone;

private:
    // A cell of the ring around column (cx, cz) that belongs to a built neighbour.
    bool InBuiltNeighbour(int cx, int cz, int x, int z) const;
    const Block* MaterialOf(float v) const;   // the later band wins at a shared bound; none outside 0..1
};
