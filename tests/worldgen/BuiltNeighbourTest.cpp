// A column being generated writes a one-cell ring into its eight neighbours. A neighbour already
// built holds those very cells itself, so only the player's edits could differ there: the ring
// and the grass pass leave built neighbours alone, and the new column comes out as it always did.
#include <gtest/gtest.h>

#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/WorldSave.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "worldgen/TerrainGenerator.h"
#include "WorldBlocks.h"

namespace {

struct ColumnWorld {
    WorldBlocks blocks;
    Map map{&blocks.blockSet};
    ColumnMap columns;
    std::unique_ptr<TerrainGenerator> terrain;
    int layers = 0;

    explicit ColumnWorld(bool knowsBuiltColumns) {
        terrain = std::make_unique<TerrainGenerator>(map, WorldSave::LoadOrCreateSeeds());
        if (knowsBuiltColumns) terrain->builtColumns = &columns;
    }
    // What the world builder does for a column, without the frames.
    void Build(int cx, int cz) {
        columns.SetBuilt(cx, cz);
        terrain->PrepareColumn(cx, cz);
        for (int cy = 0; terrain->GenerateLayer(cx, cy, cz); ++cy) ++layers;
        ChunkSunLightComputer::ComputeRays(map, cx, cz);
        ChunkSunLightComputer::Scatter(map, columns, cx, cz);
        terrain->GeneratePlants(cx, cz);
    }
};

std::string NameAt(const ColumnWorld& world, Vector3i cell) {
    const Block* block = world.map.GetBlock(cell).GetBlock();
    return block ? block->GetName() : "";
}

}  // namespace

TEST(BuiltNeighbour, KeepsItsDugHoleAndItsPlacedDirtWhenTheColumnBesideItIsGenerated) {
    engine::ScopedCurrentPrefs prefs;
    FixSeeds(*prefs);
    ColumnWorld world(true), plain(false);
    for (ColumnWorld* w : {&world, &plain}) w->Build(0, 0);

    // At the +x border of column (0, 0): a hole dug at the top, and dirt placed on the next cell.
    const int z = 5;
    const Vector3i hole{15, world.map.GetMaxY(15, z), z};
    const Vector3i dirt{15, world.map.GetMaxY(15, z + 1) + 1, z + 1};
    ASSERT_GT(hole.y, TerrainGenerator::WATER_LEVEL);
    for (ColumnWorld* w : {&world, &plain}) {
        w->map.SetBlockAndRecompute(BlockData{}, hole);
        w->map.SetBlockAndRecompute(BlockData(w->blocks.Type("Dirt")), dirt);
        w->Build(1, 0);
    }
    EXPECT_TRUE(world.map.GetBlock(hole).IsEmpty());
    EXPECT_EQ(world.map.GetBlock(dirt).GetBlock(), world.blocks.Type("Dirt"));
    // Without the record of built columns the ring undoes both (what the fix is for).
    EXPECT_FALSE(plain.map.GetBlock(hole).IsEmpty());
    EXPECT_NE(plain.map.GetBlock(dirt).GetBlock(), plain.blocks.Type("Dirt"));

    // The new column itself, and the layers it took, are the same either way.
    EXPECT_EQ(world.layers, plain.layers);
    for (int x = 16; x < 32; ++x)
        for (int zz = 0; zz < 16; ++zz)
            for (int y = 0; y < 128; ++y)
                ASSERT_EQ(NameAt(world, {x, y, zz}), NameAt(plain, {x, y, zz})) << x << " " << y << " " << zz;
}
