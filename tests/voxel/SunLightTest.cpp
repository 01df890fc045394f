/*
 * Builds small worlds of stone, glass and leaves and checks the sun light level of chosen cells.
 * Blocks are first generated without light, then heights are computed and light is scattered by
 * chunk column; after that, Set and Remove must repair the stored light by themselves. A cell at
 * or above its column's sun height reads 15, a shaded one takes what flows in from its neighbours,
 * and a dark one reads 1.
 */
#include <gtest/gtest.h>

#include "voxel/ChunkSunLightComputer.h"
#include "voxel/RecordingRenderer.h"
#include "voxel/SunLightComputer.h"
#include "voxel/TestWorld.h"

namespace {
// Lights every chunk column from (-1, -1) to (1, 1), as the world builder does after generating.
void LightAround(TestWorld& world) {
    // The columns are lit one after another, so light that reaches a later column is stored there
    // and spreads on when its own turn comes.
    for (int cz = -1; cz <= 1; ++cz)
        for (int cx = -1; cx <= 1; ++cx) world.LightColumn(cx, cz);
}
}  // namespace

TEST(SunLight, SunHeightIsOneAboveTheColumnsTop) {
    TestWorld world;
    world.Generate({0, 3, 0}, "Stone");
    world.Generate({0, 40, 0}, "Stone");
    world.Generate({1, 0, 0}, "Stone");
    struct Case { int x, z, height; };
    // Column (2, 0) has no block at all and still gets height 1, the same as a column whose top is
    // at y = 0. A height of 0 is left for columns never computed.
    for (auto [x, z, height] : {Case{0, 0, 41}, {1, 0, 1}, {2, 0, 1}}) {
        SCOPED_TRACE(x);
        SunLightComputer::ComputeRayAtPosition(world.map, x, z);
        EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(x, z), height);
    }
    EXPECT_EQ(world.SunLight({0, 41, 0}), 15);
    EXPECT_EQ(world.SunLight({0, 40, 0}), 1);
}

TEST(SunLight, ComputeRaysCoversTheColumnAndAOneColumnBorder) {
    TestWorld world;
    world.GenerateBox({-20, 0, -20}, {40, 4, 40}, "Stone");
    // Chunk column (1, 0) spans x 16 to 31 and z 0 to 15, so with the border the rays cover x 15
    // to 32 and z -1 to 16.
    ChunkSunLightComputer::ComputeRays(world.map, 1, 0);
    const SunLightMap& sun = world.map.GetSunLightmap();
    EXPECT_EQ(sun.GetSunHeight(15, -1), 5);
    EXPECT_EQ(sun.GetSunHeight(32, 16), 5);
    EXPECT_EQ(sun.GetSunHeight(24, 8), 5);
    EXPECT_EQ(sun.GetSunHeight(14, 8), 0);
    EXPECT_EQ(sun.GetSunHeight(24, 17), 0);
}

TEST(SunLight, ComputeMaxYTakesTheHighestOfTheColumnAndItsSides) {
    SunLightMap sun;
    sun.SetSunHeight(4, 0, 0);
    sun.SetSunHeight(9, 0, 1);
    sun.SetSunHeight(30, 1, 1);   // diagonal: not counted
    EXPECT_EQ(ChunkSunLightComputer::ComputeMaxY(sun, 0, 0), 9);
    sun.SetSunHeight(12, -1, 0);
    EXPECT_EQ(ChunkSunLightComputer::ComputeMaxY(sun, 0, 0), 12);
}

TEST(SunLight, DiggingOutTheTopLetsTheSunDownToTheNextBlock) {
    TestWorld world;
    world.Generate({0, 30, 0}, "Stone");
    world.Generate({0, 40, 0}, "Stone");
    // A pocket beside the column at y = 35, open only towards it.
    for (Vector3i wall : {Vector3i{2, 35, 0}, {1, 35, 1}, {1, 35, -1}, {1, 34, 0}, {1, 36, 0}})
        world.Generate(wall, "Stone");
    // The pocket's own column is roofed at y = 36, so its light can come only through (0, 35, 0):
    // 15 in the open columns, 14 in the shaded cell, 13 in the pocket.
    LightAround(world);
    EXPECT_EQ(world.SunLight({0, 35, 0}), 14);   // shaded, lit from the open columns beside it
    EXPECT_EQ(world.SunLight({1, 35, 0}), 13);

    world.Remove({0, 40, 0});
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(0, 0), 31);
    for (int y = 31; y <= 41; ++y) EXPECT_EQ(world.SunLight({0, y, 0}), 15) << y;
    EXPECT_EQ(world.SunLight({1, 35, 0}), 14);   // the opened cells shine sideways at 15
    EXPECT_EQ(world.SunLight({0, 30, 0}), 1);
}

TEST(SunLight, PlacingAHigherTopShadesTheColumnAndTheSidesFillIt) {
    TestWorld world;
    world.Generate({0, 40, 0}, "Stone");
    LightAround(world);
    world.Set({0, 50, 0}, "Stone");
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(0, 0), 51);
    EXPECT_EQ(world.SunLight({0, 51, 0}), 15);
    for (int y = 41; y <= 49; ++y) EXPECT_EQ(world.SunLight({0, y, 0}), 14) << y;
}

TEST(SunLight, LiddingAWellDarkensItAndOpeningItLightsItAgain) {
    TestWorld world;
    world.Generate({0, 0, 0}, "Stone");
    // Skipping the vertical directions leaves four walls round the shaft, so light can enter only
    // from above and nothing leaks in sideways once the lid is on.
    for (int y = 0; y <= 40; ++y)
        for (Vector3i side : Vector3i::directions)
            if (side.y == 0) world.Generate(Vector3i{0, y, 0} + side, "Stone");
    LightAround(world);
    for (int y = 1; y <= 40; ++y) ASSERT_EQ(world.SunLight({0, y, 0}), 15) << y;

    world.Set({0, 41, 0}, "Stone");
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(0, 0), 42);
    for (int y = 1; y <= 40; ++y) EXPECT_EQ(world.SunLight({0, y, 0}), 1) << y;

    world.Remove({0, 41, 0});
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(0, 0), 1);
    for (int y = 1; y <= 41; ++y) EXPECT_EQ(world.SunLight({0, y, 0}), 15) << y;
}

class SunTunnel : public testing::Test {
protected:
    // A one-cell tunnel at y = 5 running into a stone block from its open end at x = -1.
    void SetUp() override {
        world.GenerateBox({0, 0, -1}, {20, 10, 1}, "Stone");
        for (int x = 0; x <= 15; ++x) world.map.SetBlock(BlockData{}, {x, 5, 0});
        LightAround(world);
    }
    void ExpectTunnelLight(int blockedAt) {
        for (int x = 0; x <= 15; ++x) {
            // A negative blockedAt means an open tunnel. Open cells hold 14 - x, down to 1 at x =
            // 13, where the minimum of 1 takes over; the blocking cell and those behind it hold 1.
            const int expected = blockedAt >= 0 && x >= blockedAt ? 1 : std::max(1, 14 - x);
            EXPECT_EQ(world.SunLight({x, 5, 0}), expected) << "x = " << x;
        }
    }
    TestWorld world;
};

TEST_F(SunTunnel, BulkLightFadesOneLevelPerCell) { ExpectTunnelLight(-1); }

TEST_F(SunTunnel, BlockingTheTunnelDarkensWhatLiesBehind) {
    world.Set({3, 5, 0}, "Stone");
    // The roof at y = 10 still sets the height, so this edit changes light without moving the sun
    // height.
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(3, 0), 11);
    ExpectTunnelLight(3);
    world.Remove({3, 5, 0});
    ExpectTunnelLight(-1);
}

TEST_F(SunTunnel, SeeThroughBlockLetsLightFlowInFromItsNeighbours) {
    // Stone goes in first to darken the cells behind, so the levels read afterwards must have come
    // through the glass: 12 at x = 2, 11 in the glass, then 9 and 8.
    world.Set({3, 5, 0}, "Stone");
    world.Set({3, 5, 0}, "Glass");
    EXPECT_EQ(world.SunLight({3, 5, 0}), 11);
    EXPECT_EQ(world.SunLight({4, 5, 0}), 9);   // leaving the glass costs two
    EXPECT_EQ(world.SunLight({5, 5, 0}), 8);
}

TEST_F(SunTunnel, SeeThroughBlockPlacedInLitAirOnlyAddsLight) {
    // With the column's sun height unchanged, a see-through block only lets light flow in: what
    // already lay behind it keeps its level.
    world.Set({3, 5, 0}, "Glass");
    EXPECT_EQ(world.SunLight({3, 5, 0}), 11);
    EXPECT_EQ(world.SunLight({4, 5, 0}), 10);
}

TEST(SunLight, ThroughAColumnOfGlassLightLosesTwoPerBlock) {
    TestWorld world;
    world.GenerateBox({-2, 0, -2}, {2, 10, 2}, "Stone");
    for (int y = 7; y <= 10; ++y) world.Generate({0, y, 0}, "Glass");
    LightAround(world);
    struct Case { int y, light; };
    // Glass counts towards the sun height, which is why y = 10 reads 14 and not 15. Entering the
    // first pane from air costs one, each pane below costs two, and the stone at y = 6 stays dark.
    for (auto [y, light] : {Case{11, 15}, {10, 14}, {9, 12}, {8, 10}, {7, 8}, {6, 1}}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(world.SunLight({0, y, 0}), light);
    }
}

TEST(SunLight, BulkLightSpillsOneCellIntoAColumnNotBuiltYet) {
    TestWorld world;
    world.GenerateBox({8, 10, 0}, {40, 10, 15}, "Stone");   // a roof over column 0 and all of column 1
    ChunkSunLightComputer::ComputeRays(world.map, 1, 0);     // its heights are known, it is not built
    // Light enters under the roof's edge from the open column at x = 7 and loses one per cell: 14
    // at x = 8, 14 - 7 = 7 at x = 15.
    world.LightColumn(0, 0);
    EXPECT_EQ(world.SunLight({8, 5, 8}), 14);
    EXPECT_EQ(world.SunLight({15, 5, 8}), 7);
    EXPECT_EQ(world.SunLight({16, 5, 8}), 6);   // stored in the unbuilt column...
    EXPECT_EQ(world.SunLight({17, 5, 8}), 1);   // ...and passed no further

    world.LightColumn(1, 0);   // the spilled light seeds it
    EXPECT_EQ(world.SunLight({16, 5, 8}), 6);
    EXPECT_EQ(world.SunLight({17, 5, 8}), 5);
    EXPECT_EQ(world.SunLight({18, 5, 8}), 4);
}

TEST(SunLight, PlacingAndBreakingInACaveRestoresTheSameLight) {
    TestWorld world;
    world.GenerateBox({-8, 0, -8}, {8, 12, 8}, "Stone");
    world.GenerateBox({-6, 2, -6}, {6, 6, 6}, "Dirt");
    for (int x = -6; x <= 6; ++x)
        for (int y = 2; y <= 6; ++y)
            for (int z = -6; z <= 6; ++z) world.map.SetBlock(BlockData{}, {x, y, z});   // the cave
    for (int y = 7; y <= 12; ++y) world.map.SetBlock(BlockData{}, {0, y, 0});            // its shaft
    LightAround(world);
    std::vector<int> before;
    for (int x = -6; x <= 6; ++x)
        for (int z = -6; z <= 6; ++z) before.push_back(world.SunLight({x, 3, z}));
    EXPECT_EQ(world.SunLight({0, 6, 0}), 15);
    EXPECT_EQ(world.SunLight({1, 6, 0}), 14);

    // The stone sits one above the sampled plane and the leaves lie in it. Both are undone, so
    // each removal must refill exactly what the placing took away.
    world.Set({2, 4, 1}, "Stone");
    world.Set({-3, 3, 0}, "Leaves");
    world.Remove({2, 4, 1});
    world.Remove({-3, 3, 0});
    std::vector<int> after;
    for (int x = -6; x <= 6; ++x)
        for (int z = -6; z <= 6; ++z) after.push_back(world.SunLight({x, 3, z}));
    EXPECT_EQ(after, before);
}

TEST(SunLight, RepairMarksTheChunksOfTheBlocksItLightsAcrossBorders) {
    TestWorld world;
    world.GenerateBox({12, 0, 4}, {19, 15, 11}, "Stone");   // ground across the border x = 15 | 16
    LightAround(world);
    RecordingRenderers renderers(world.map);
    world.map.SetDirty({0, 0, 0});
    world.map.SetDirty({1, 0, 0});
    // Calls from the set-up are dropped, so what is found below comes from the removal alone;
    // renderers.made is not cleared and still counts two.
    renderers.calls.clear();
    world.Remove({16, 15, 8});   // the opened cell lights the stone at (15, 15, 8) in chunk 0
    const auto lit = renderers.Calls(RendererCall::LightDirty);
    EXPECT_NE(std::find(lit.begin(), lit.end(), RendererCall{RendererCall::LightDirty, {0, 0, 0}}), lit.end());
    EXPECT_NE(std::find(lit.begin(), lit.end(), RendererCall{RendererCall::LightDirty, {1, 0, 0}}), lit.end());
    EXPECT_EQ(renderers.made.size(), 2u);
}
