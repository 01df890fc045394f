/*
 * Turns noise into blocks, one chunk column at a time. The 2D windows give each column of cells
 * its two heights; the 3D windows then choose the material of each cell and hollow out the
 * islands. All five windows are members that the next column or layer overwrites, so PrepareColumn
 * must come before the layers of its column, and two columns must not be generated in alternation.
 * Grass is a separate, later pass, because it reads sun light that can only be computed once the
 * blocks stand.
 */
#include "worldgen/TerrainGenerator.h"

#include <algorithm>
#include <climits>

#include "voxel/BlockSet.h"
#include "voxel/Chunk.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"

namespace {

const Block* Find(const Map& map, const char* name) {
    return map.GetBlockSet() ? map.GetBlockSet()->GetBlock(name) : nullptr;
}

}  // namespace

TerrainGenerator::TerrainGenerator(Map& map, const WorldSeeds& seeds)
    : terrainNoise(0.02f, seeds.rand_vect2),
      terrainNoise3D(1.0f / 30.0f, seeds.rand_coef),
      islandNoise(1.0f / 140.0f, seeds.rand_vect2),
      islandNoise3D(0.025f, seeds.rand_coef),
      caveNoise3D(1.0f / 30.0f, seeds.rand_coef),
      map(map),
      water(Find(map, "Water")),
      grass(Find(map, "Grass")),
      dirt(Find(map, "Dirt")),
      sand(Find(map, "Sand")),
      stone(Find(map, "Stone")) {
    terrainNoise.SetOctaves(1);
    islandNoise.SetOctaves(5).SetPersistence(0.5f);
}

// Water counts as content up to y = 50, so the loop cannot stop before the layer holding the water
// surface; above that, the first layer higher than both heights ends it.
engine::Routine TerrainGenerator::Generate(int cx, int cz, engine::StepBudget* budget) {
    PrepareColumn(cx, cz);
    for (int cy = 0;; ++cy) {
        if (!GenerateLayer(cx, cy, cz)) co_return;
        co_await engine::NextStep{budget};
    }
}

void TerrainGenerator::PrepareColumn(int cx, int cz) {
    terrainNoise.GenerateNoise(cx * Chunk::SIZE_X, cz * Chunk::SIZE_Z);
    islandNoise.GenerateNoise(cx * Chunk::SIZE_X, cz * Chunk::SIZE_Z);
}

bool TerrainGenerator::GenerateLayer(int cx, int cy, int cz) {
    const Vector3i origin(cx * Chunk::SIZE_X, cy * Chunk::SIZE_Y, cz * Chunk::SIZE_Z);
    // A window is only made for a layer that reads it: the base terrain's below the highest
    // terrain of the footprint, the islands' and caves' below the highest island top.
    int terrainTop = INT_MIN, islandTop = INT_MIN;
    // The ring is included because GenerateChunk reads the 3D windows there too; a neighbour's
    // hill may be the only thing reaching into this layer.
    for (int z = -1; z <= Chunk::SIZE_Z; ++z)
        for (int x = -1; x <= Chunk::SIZE_X; ++x) {
            terrainTop = std::max(terrainTop, GetTerrainHeight(origin.x + x, origin.z + z));
            islandTop = std::max(islandTop, GetIslandHeight(origin.x + x, origin.z + z));
        }
    if (origin.y <= terrainTop) terrainNoise3D.GenerateNoise(origin);
    // Copying needs a terrain window made for this same origin, hence the second height test:
    // above the terrain that window still holds an earlier layer.
    if (origin.y <= islandTop) {
        islandNoise3D.GenerateNoise(origin);
        // The caves come from the same field as the base terrain's materials in every world made
        // so far (same scale, same seed): then the window is the same and is copied.
        if (origin.y <= terrainTop && caveNoise3D.SameField(terrainNoise3D)) caveNoise3D.CopyFrom(terrainNoise3D);
        else caveNoise3D.GenerateNoise(origin);
    }
    return GenerateChunk({cx, cy, cz});
}

bool TerrainGenerator::InBuiltNeighbour(int cx, int cz, int x, int z) const {
    if (!builtColumns) return false;
    // The shift rounds down for negative cells, where division would put x = -1 in column 0.
    const int nx = x >> Chunk::SIZE_X_BITS, nz = z >> Chunk::SIZE_Z_BITS;
    // WorldGenerator marks a column built before generating it, so without the own-column test
    // GeneratePlants would skip every cell of it.
    return (nx != cx || nz != cz) && builtColumns->IsBuilt(nx, nz);
}

// Column by column: the chunk of the column is looked up once, and made only by the first block
// written into it, as Map::SetBlock would.
bool TerrainGenerator::GenerateChunk(Vector3i chunkPos) {
    bool generated = false;
    // One factor serves all three axes, which relies on chunks being cubes.
    const Vector3i origin = chunkPos * Chunk::SIZE_X;
    for (int z = -1; z <= Chunk::SIZE_Z; ++z) {
        for (int x = -1; x <= Chunk::SIZE_X; ++x) {
            const int wx = origin.x + x;
            const int wz = origin.z + z;
            const int terrainHeight = GetTerrainHeight(wx, wz);
            const int islandHeight = GetIslandHeight(wx, wz);
            const bool ring = x < 0 || z < 0 || x == Chunk::SIZE_X || z == Chunk::SIZE_Z;
            if (ring && InBuiltNeighbour(chunkPos.x, chunkPos.z, wx, wz)) {
                // What the neighbour holds is its own terrain plus the player's edits. The layer
                // still counts as generated wherever the ring would have been written.
                if (origin.y <= std::max({WATER_LEVEL, terrainHeight, islandHeight})) generated = true;
                continue;
            }
            // Taken from world coordinates, since a ring cell lies in a neighbour's chunk and not
            // in chunkPos.
            const Vector3i columnChunk = Chunk::ToChunkPosition(wx, origin.y, wz);
            Chunk* chunk = map.GetChunk(columnChunk);
            auto write = [&](const Block* block, Vector3i w) {
                if (!chunk) {
                    map.SetBlock(block, w);   // makes the chunk (none below the world)
                    chunk = map.GetChunk(columnChunk);
                    return;
                }
                chunk->SetBlockAt(BlockData(block), Chunk::IndexOfWorld(w));
            };
            for (int y = 0; y < Chunk::SIZE_Y; ++y) {
                const Vector3i w(wx, origin.y + y, wz);
                if (w.y <= WATER_LEVEL) {
                    // Water goes in first and only into empty cells; terrain or island material
                    // below may then replace it.
                    if (!chunk || chunk->GetBlockAt(Chunk::IndexOfWorld(w)).IsEmpty()) write(water, w);
                    generated = true;
                }
                if (w.y <= terrainHeight) {
                    if (const Block* block = MaterialOf(terrainNoise3D.GetNoise(w))) write(block, w);
                    generated = true;
                } else if (w.y <= islandHeight) {
                    // With terrain height 25, island height 60 and cave noise 0.8, the cell at y =
                    // 40 keeps its water and the one at y = 55 stays empty.
                    if (caveNoise3D.GetNoise(w) <= 0.7f)
                        if (const Block* block = MaterialOf(islandNoise3D.GetNoise(w))) write(block, w);
                    // Set even for a hollow cell, or a layer that is all cave would end the column
                    // beneath solid ground.
                    generated = true;
                }
            }
        }
    }
    return generated;
}

int TerrainGenerator::GetTerrainHeight(int x, int z) const {
    // The cast drops the fraction before 20 is added: noise 0.57 gives 5, so height 25. Outside
    // the prepared window noise reads 0, so the height is 20.
    return static_cast<int>(terrainNoise.GetNoise(x, z) * 10.0f) + 20;
}

int TerrainGenerator::GetIslandHeight(int x, int z) const {
    // The octaves are summed without normalising, so noise can pass 1 and the height can pass 70.
    return static_cast<int>(islandNoise.GetNoise(x, z) * 50.0f) + 20;
}

const Block* TerrainGenerator::MaterialOf(float v) const {
    const Block* block = nullptr;
    if (IsInRange(v, 0.0f, 0.4f)) block = sand;
    if (IsInRange(v, 0.4f, 0.6f)) block = dirt;
    if (IsInRange(v, 0.6f, 1.0f)) block = stone;
    return block;
}

// Places one cell without checking height or laying water. The window must already cover the cell:
// outside it noise reads 0, which MaterialOf takes as sand.
void TerrainGenerator::GenerateBlockForBaseTerrain(Vector3i worldPos) {
    if (const Block* block = MaterialOf(terrainNoise3D.GetNoise(worldPos))) map.SetBlock(block, worldPos);
}

void TerrainGenerator::GenerateBlockForIsland(Vector3i worldPos, int, int) {
    if (caveNoise3D.GetNoise(worldPos) > 0.7f) return;
    if (const Block* block = MaterialOf(islandNoise3D.GetNoise(worldPos))) map.SetBlock(block, worldPos);
}

// Must follow DecideTree as well as the light pass, since a new tree is only considered on a block
// still named "Dirt".
void TerrainGenerator::GeneratePlants(int cx, int cz) {
    const int x0 = cx * Chunk::SIZE_X;
    const int z0 = cz * Chunk::SIZE_Z;
    for (int z = z0 - 1; z <= z0 + Chunk::SIZE_Z; ++z) {
        for (int x = x0 - 1; x <= x0 + Chunk::SIZE_X; ++x) {
            if (InBuiltNeighbour(cx, cz, x, z)) continue;
            const int top = map.GetMaxY(x, z);
            if (top < WATER_LEVEL) continue;
            // Goes on below the top block, so dirt under an overhang also turns to grass if the
            // cell above it has light 6 or more.
            for (int y = top; y >= WATER_LEVEL; --y) {
                if (map.GetBlock(x, y, z).GetBlock() == dirt && map.GetSunLightmap().GetLight(x, y + 1, z) >= 6)
                    map.SetBlock(grass, x, y, z);
            }
        }
    }
}
