/*
 * Checks how terrain columns turn noise into blocks, and how grass and trees are added. Some tests
 * overwrite the noise windows with constants, so that heights and materials can be worked out by
 * hand; others run the seeded generator or place the blocks themselves. The fixture's members must
 * keep their order, because the seeds have to be stored before the generator is built.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "voxel/Map.h"
#include "state/WorldSave.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/TreeGenerator.h"
#include "WorldBlocks.h"

namespace {

class TerrainTest : public ::testing::Test {
protected:
    // The column's windows filled by hand: heights from h2d, every 3D sample v3d.
    bool GenerateFlat(int cx, int cy, int cz, float terrain, float island, float v3d, float cave = 0.0f) {
        // GenerateNoise places the windows over this column; only then are the values overwritten.
        // Filling the maps alone would leave the windows at another origin, and reads outside a
        // window give 0.
        generator.terrainNoise.GenerateNoise(cx * 16, cz * 16);
        generator.islandNoise.GenerateNoise(cx * 16, cz * 16);
        for (auto& row : generator.terrainNoise.map) row.fill(terrain);
        for (auto& row : generator.islandNoise.map) row.fill(island);
        const Vector3i origin(cx * 16, cy * 16, cz * 16);
        for (NoiseArray3D* w : {&generator.terrainNoise3D, &generator.islandNoise3D, &generator.caveNoise3D}) {
            w->GenerateNoise(origin);
            w->map.fill(v3d);
        }
        // Caves get their own value last, since the loop has just filled that window with v3d. The
        // default of 0 carves nothing.
        generator.caveNoise3D.map.fill(cave);
        return generator.GenerateChunk({cx, cy, cz});
    }
    const Block* At(int x, int y, int z) const { return map.GetBlock(x, y, z).GetBlock(); }

    engine::ScopedCurrentPrefs prefs;
    bool seeded = (FixSeeds(*prefs), true);   // before the generator reads them
    WorldBlocks blocks;
    Map map{&blocks.blockSet};
    TerrainGenerator generator{map, WorldSave::LoadOrCreateSeeds()};
};

}  // namespace

TEST_F(TerrainTest, MaterialBandsLetTheLaterBandWinAtASharedBound) {
    // Sand runs from 0 to 0.4, dirt to 0.6 and stone to 1. A value on a shared bound takes the
    // upper band, and outside 0 to 1 no block is written.
    struct Case { float v; const char* block; };
    for (auto [v, block] : {Case{0.0f, "Sand"}, Case{0.39f, "Sand"}, Case{0.4f, "Dirt"}, Case{0.59f, "Dirt"},
                            Case{0.6f, "Stone"}, Case{1.0f, "Stone"}, Case{1.01f, nullptr}, Case{-0.01f, nullptr}}) {
        SCOPED_TRACE(v);
        Map fresh(&blocks.blockSet);
        TerrainGenerator g(fresh, WorldSave::LoadOrCreateSeeds());
        g.terrainNoise3D.GenerateNoise(0, 0, 0);
        g.terrainNoise3D.map.fill(v);
        g.GenerateBlockForBaseTerrain({5, 5, 5});
        EXPECT_EQ(fresh.GetBlock(5, 5, 5).GetBlock(), block ? blocks.Type(block) : nullptr);
    }
}

TEST_F(TerrainTest, RaisedLandIsCarvedWhereTheCaveValueIsAboveSevenTenths) {
    struct Case { float cave; bool filled; };
    for (auto [cave, filled] : {Case{0.7f, true}, Case{0.70001f, false}, Case{0.2f, true}}) {
        SCOPED_TRACE(cave);
        Map fresh(&blocks.blockSet);
        TerrainGenerator g(fresh, WorldSave::LoadOrCreateSeeds());
        for (NoiseArray3D* w : {&g.islandNoise3D, &g.caveNoise3D}) w->GenerateNoise(0, 48, 0);
        // An island value of 0.7 falls in the stone band, so a missing block can only mean that
        // the cave took it.
        g.islandNoise3D.map.fill(0.7f);
        g.caveNoise3D.map.fill(cave);
        g.GenerateBlockForIsland({3, 55, 3});
        EXPECT_EQ(fresh.GetBlock(3, 55, 3).GetBlock(), filled ? blocks.Type("Stone") : nullptr);
    }
}

TEST_F(TerrainTest, LowColumnIsFourChunksOfGroundUnderWaterWithEmptySkyAbove) {
    for (int cy = 0; cy < 4; ++cy) EXPECT_TRUE(GenerateFlat(0, cy, 0, 0.15f, 0.2f, 0.5f)) << cy;
    EXPECT_FALSE(GenerateFlat(0, 4, 0, 0.15f, 0.2f, 0.5f));
    // The base height is 20 plus ten times the 2D value, raised land 20 plus fifty times, both cut
    // to whole blocks.
    EXPECT_EQ(generator.GetTerrainHeight(3, 3), 21);   // trunc(1.5) + 20
    EXPECT_EQ(generator.GetIslandHeight(3, 3), 30);    // trunc(10) + 20
    EXPECT_EQ(At(3, 21, 3), blocks.Type("Dirt"));
    EXPECT_EQ(At(3, 30, 3), blocks.Type("Dirt"));      // raised land over the base terrain
    EXPECT_EQ(At(3, 31, 3), blocks.Type("Water"));
    EXPECT_EQ(At(3, 50, 3), blocks.Type("Water"));
    EXPECT_EQ(At(3, 51, 3), nullptr);
    EXPECT_EQ(At(3, 63, 3), nullptr);
    EXPECT_EQ(map.GetChunk({0, 4, 0}), nullptr);
}

TEST_F(TerrainTest, OutOfBandSamplesLeaveWaterBelowTheLevelAndAirAbove) {
    GenerateFlat(0, 3, 0, 0.4f, 0.8f, 1.5f);   // heights 24 and 60, no material anywhere
    // Both cells lie under the raised height of 60, but 1.5 is outside the bands: y = 50, the
    // highest water cell, fills with water and 55 stays empty.
    EXPECT_EQ(At(5, 50, 5), blocks.Type("Water"));
    EXPECT_EQ(At(5, 55, 5), nullptr);
}

TEST_F(TerrainTest, WaterFillsOnlyEmptyCellsAndTerrainOverwrites) {
    map.SetBlock(blocks.Type("Leaves"), 4, 40, 4);
    map.SetBlock(blocks.Type("Leaves"), 4, 10, 4);
    // Both heights stay far below 40, so the upper leaves stand where water would go and the lower
    // ones inside the ground.
    GenerateFlat(0, 2, 0, 0.1f, 0.1f, 0.5f);
    GenerateFlat(0, 0, 0, 0.1f, 0.1f, 0.5f);
    EXPECT_EQ(At(4, 40, 4), blocks.Type("Leaves"));
    EXPECT_EQ(At(4, 10, 4), blocks.Type("Dirt"));
}

TEST_F(TerrainTest, AColumnAlsoWritesTheRingOfItsNeighboursAsTheyWouldThemselves) {
    generator.PrepareColumn(0, 0);
    for (int cy = 0; generator.GenerateLayer(0, cy, 0); ++cy) {}
    ASSERT_NE(map.GetChunk({-1, 0, 0}), nullptr);
    ASSERT_NE(map.GetChunk({1, 0, 0}), nullptr);
    EXPECT_FALSE(map.GetBlock(-1, 10, 5).IsEmpty());
    EXPECT_FALSE(map.GetBlock(16, 10, 5).IsEmpty());
    EXPECT_TRUE(map.GetBlock(17, 10, 5).IsEmpty());

    Map other(&blocks.blockSet);
    TerrainGenerator neighbour(other, WorldSave::LoadOrCreateSeeds());
    // This world builds only column (1, 0), from the same seeds. Its ring reaches back to x = 15
    // and the first world's ring reaches x = 16, so both worlds write those two slices.
    neighbour.PrepareColumn(1, 0);
    for (int cy = 0; neighbour.GenerateLayer(1, cy, 0); ++cy) {}
    for (int z = -1; z <= 16; ++z)
        for (int y = 0; y < 64; ++y)
            for (int x : {15, 16}) EXPECT_EQ(map.GetBlock(x, y, z), other.GetBlock(x, y, z)) << x << " " << y << " " << z;
}

TEST_F(TerrainTest, GrassGrowsOnSunLitDirtFromTheTopDownToTheWaterLevel) {
    struct Case { int top; int sunAbove; bool grass; };
    // Light of 6 is the least that gives grass, and y = 50 is the lowest level: full light at 49
    // does nothing.
    for (auto [top, sunAbove, grass] : {Case{50, 5, false}, Case{50, 6, true}, Case{49, 15, false}, Case{70, 6, true}}) {
        SCOPED_TRACE(top);
        Map fresh(&blocks.blockSet);
        TerrainGenerator g(fresh, WorldSave::LoadOrCreateSeeds());
        fresh.SetBlock(blocks.Type("Dirt"), 3, top, 3);
        // The height of 200 marks the cell as shaded, so the stored level is read; at its real
        // height it would count as open sky and read 15.
        fresh.GetSunLightmap().SetSunHeight(200, 3, 3);
        fresh.GetSunLightmap().SetLight(static_cast<uint8_t>(sunAbove), 3, top + 1, 3);
        g.GeneratePlants(0, 0);
        EXPECT_EQ(fresh.GetBlock(3, top, 3).GetBlock(), blocks.Type(grass ? "Grass" : "Dirt"));
    }
}

TEST_F(TerrainTest, GrassReachesLitDirtUnderAnOverhangButNotUnlitDirt) {
    map.SetBlock(blocks.Type("Stone"), 3, 60, 3);
    map.SetBlock(blocks.Type("Dirt"), 3, 55, 3);
    map.SetBlock(blocks.Type("Dirt"), 3, 52, 3);
    map.GetSunLightmap().SetSunHeight(61, 3, 3);
    // Only the cell above y = 55 gets light, so the scan must go on below the stone and judge each
    // dirt by the cell directly over it.
    map.GetSunLightmap().SetLight(9, 3, 56, 3);
    generator.GeneratePlants(0, 0);
    EXPECT_EQ(At(3, 55, 3), blocks.Type("Grass"));
    EXPECT_EQ(At(3, 52, 3), blocks.Type("Dirt"));
}

TEST_F(TerrainTest, ATreeIsAnEightBlockTrunkUnderAFlattenedCrown) {
    TreeGenerator tree(map);
    tree.GenerateTree(8, 60, 8);
    for (int y = 60; y < 68; ++y) EXPECT_EQ(At(8, y, 8), blocks.Type("Wood")) << y;
    EXPECT_EQ(map.GetBlock(8, 60, 8).GetDirection(), BlockDirection::Z_PLUS);
    EXPECT_EQ(At(8, 68, 8), blocks.Type("Leaves"));
    EXPECT_EQ(At(8, 69, 8), blocks.Type("Leaves"));   // crown top: centre + 3
    EXPECT_EQ(At(8, 70, 8), nullptr);
    EXPECT_EQ(At(9, 69, 8), nullptr);
    // The crown is centred at y = 66 and reaches 6 cells sideways but 3 up and down.
    EXPECT_EQ(At(2, 66, 8), blocks.Type("Leaves"));   // 13 across at the middle row
    EXPECT_EQ(At(14, 66, 8), blocks.Type("Leaves"));
    EXPECT_EQ(At(1, 66, 8), nullptr);
    EXPECT_EQ(At(8, 63, 9), nullptr);                 // the lowest row (63) is the trunk cell alone
    EXPECT_EQ(At(8, 64, 9), blocks.Type("Leaves"));
}

TEST_F(TerrainTest, ASecondTreeKeepsTheFirstButItsTrunkCutsThroughLeaves) {
    TreeGenerator first(map, blocks.Type("Wood0"), blocks.Type("Leaves"));
    TreeGenerator second(map, blocks.Type("Wood1"), blocks.Type("Leaves1"));
    first.GenerateTree(8, 60, 8);
    second.GenerateTree(12, 60, 8);
    EXPECT_EQ(At(8, 65, 8), blocks.Type("Wood0"));
    // On this row the crowns span x 2 to 14 and 6 to 18, so x = 10 belongs to both and x = 16 to
    // the second alone.
    EXPECT_EQ(At(10, 66, 8), blocks.Type("Leaves"));    // first crown stays
    EXPECT_EQ(At(12, 66, 8), blocks.Type("Wood1"));     // trunk through the first crown
    EXPECT_EQ(At(16, 66, 8), blocks.Type("Leaves1"));
}
