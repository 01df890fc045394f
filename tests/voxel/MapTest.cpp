/*
 * Pins down how the voxel map stores blocks, marks chunks for rebuilding, tracks built columns and
 * gives columns back. World positions split into a chunk and a local cell, and the later tests
 * lean on that split at negative coordinates and chunk borders. TestWorld offers two routes:
 * Generate only writes a block, while Set and Remove also update meshes and light, so terrain is
 * laid out with the first and the edit under test uses the second. RecordingRenderers must be
 * installed before the edit whose marks it logs, and it owns the renderers that the chunks point
 * to.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Scene.h"
#include "voxel/Chunk.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "voxel/RecordingRenderer.h"
#include "voxel/TestWorld.h"

// Flooring keeps the local part in 0 to 15 on both sides of zero: -17 is chunk -2, local 15, since
// -2 * 16 + 15 = -17. C++ division truncates toward zero and would give chunk -1 with remainder
// -1.
TEST(ChunkCoordinates, SplitsNegativeCoordinatesByFlooring) {
    struct Case { int world, chunk, local; };
    for (auto [world, chunk, local] : {Case{-1, -1, 15}, {-16, -1, 0}, {-17, -2, 15}, {15, 0, 15}, {16, 1, 0},
                                       {17, 1, 1}, {0, 0, 0}}) {
        SCOPED_TRACE(world);
        // Only one axis is non-zero at a time, so a mix-up between axes shows as a wrong vector.
        for (Vector3i axis : {Vector3i::right, Vector3i::up, Vector3i::forward}) {
            const Vector3i pos = axis * world;
            EXPECT_EQ(Chunk::ToChunkPosition(pos), axis * chunk);
            EXPECT_EQ(Chunk::ToLocalPosition(pos), axis * local);
            EXPECT_EQ(Chunk::ToWorldPosition(axis * chunk, axis * local), pos);
        }
    }
}

TEST(ChunkCoordinates, WorldPositionWrapsLikeTheVectors) {
    // Chunk 2^27 would start at 2^31, one past the largest coordinate: it wraps, as vector sums do.
    EXPECT_EQ(Chunk::ToWorldPosition({1 << 27, -(1 << 27) - 1, 0}, {0, 15, 3}), Vector3i(INT_MIN, INT_MAX, 3));
}

TEST(ChunkCoordinates, LocalPositionsAre0To15OnEveryAxis) {
    struct Case { Vector3i local; bool correct; };
    for (auto [local, correct] : {Case{{0, 0, 0}, true}, {{15, 15, 15}, true}, {{16, 0, 0}, false},
                                  {{0, -1, 0}, false}, {{0, 0, 31}, false}, {{3, 4, -16}, false}}) {
        SCOPED_TRACE(local);
        EXPECT_EQ(Chunk::IsCorrectLocalPosition(local), correct);
    }
}

TEST(ChunkCoordinates, FixCoordsMovesAtMostOneChunkPerAxis) {
    struct Case { Vector3i chunk, local, fixedChunk, fixedLocal; bool changed; };
    // FixCoords changes both arguments in place and reports whether it moved anything. It shifts
    // by a single chunk and does not divide: local -17 becomes -1 and 32 becomes 16, both still
    // out of range, so callers may pass only positions at most one chunk away.
    for (auto c : {Case{{0, 0, 0}, {-1, 16, 5}, {-1, 1, 0}, {15, 0, 5}, true},
                   Case{{0, 0, 0}, {3, 4, 5}, {0, 0, 0}, {3, 4, 5}, false},
                   Case{{2, 2, 2}, {0, 15, -16}, {2, 2, 1}, {0, 15, 0}, true},
                   Case{{0, 0, 0}, {-17, 32, 0}, {-1, 1, 0}, {-1, 16, 0}, true}}) {
        SCOPED_TRACE(c.local);
        Vector3i chunk = c.chunk, local = c.local;
        EXPECT_EQ(Chunk::FixCoords(chunk, local), c.changed);
        EXPECT_EQ(chunk, c.fixedChunk);
        EXPECT_EQ(local, c.fixedLocal);
    }
}

TEST(Map, NothingLivesBelowTheWorld) {
    TestWorld world;
    world.Generate({0, -1, 0}, "Stone");
    EXPECT_TRUE(world.map.GetBlock({0, -1, 0}).IsEmpty());
    EXPECT_EQ(world.map.GetChunk({0, -1, 0}), nullptr);
    // An empty chunk list has min equal to max at the origin, so this also catches a chunk created
    // anywhere else by mistake.
    EXPECT_EQ(world.map.GetChunks().GetMin(), Vector3i(0, 0, 0));   // nothing was ever created
    EXPECT_EQ(world.map.GetChunks().GetMax(), Vector3i(0, 0, 0));
}

TEST(Map, NegativeCoordinatesLandInTheChunkBelowZero) {
    TestWorld world;
    world.Generate({-1, 0, -1}, "Stone");
    const Chunk* chunk = world.map.GetChunk({-1, 0, -1});
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetPosition(), Vector3i(-1, 0, -1));
    EXPECT_EQ(chunk->GetBlock({15, 0, 15}).GetBlock(), world.Type("Stone"));
    EXPECT_EQ(world.map.GetBlock({-1, 0, -1}).GetBlock(), world.Type("Stone"));
    EXPECT_TRUE(world.map.GetBlock({-1, 1, -1}).IsEmpty());
    EXPECT_TRUE(world.map.GetBlock({-2, 0, -1}).IsEmpty());
}

TEST(Map, BlockWrittenKeepsItsFacing) {
    TestWorld world;
    BlockData furnace = world.Data("Stone");
    furnace.SetDirection(BlockDirection::X_MINUS);
    world.map.SetBlock(furnace, 40, 3, -20);
    // The comparison covers the direction as well as the block type. The cell is local (8, 3, 12)
    // of chunk (2, 0, -2).
    EXPECT_EQ(world.map.GetBlock(40, 3, -20), furnace);
    EXPECT_EQ(world.map.GetBlock(40, 3, -20).GetDirection(), BlockDirection::X_MINUS);
    world.map.SetBlockWithiutRecompute(BlockData{}, {40, 3, -20});
    EXPECT_TRUE(world.map.GetBlock(40, 3, -20).IsEmpty());
}

TEST(Map, FindsTheHighestBlockOfAColumn) {
    TestWorld world;
    world.Generate({2, 3, 2}, "Stone");
    world.Generate({2, 40, 2}, "Stone");
    world.Generate({3, 0, 2}, "Stone");
    world.Generate({-5, 17, -30}, "Dirt");
    struct Case { int x, z, maxY; };
    // A result of 0 is ambiguous: column (3, 2) has its top block at y = 0, while (4, 2) and
    // (1000, 1000) hold none. Column (2, 2) must find 40 across the empty chunk layer between its
    // two stones.
    for (auto [x, z, maxY] : {Case{2, 2, 40}, {3, 2, 0}, {4, 2, 0}, {-5, -30, 17}, {1000, 1000, 0}}) {
        SCOPED_TRACE(testing::Message() << x << " " << z);
        EXPECT_EQ(world.map.GetMaxY(x, z), maxY);
    }
}

TEST(Map, EditMarksItsChunkAndTheFaceNeighboursAcrossBordersInOrder) {
    struct Case { Vector3i pos; std::vector<Vector3i> marked; };
    // The edited chunk comes first, then the neighbours on x, y and z. Local 0 marks the lower
    // neighbour and local 15 the upper one: (16, 5, 31) is local (0, 5, 15) of chunk (1, 0, 1), so
    // x marks (0, 0, 1), y marks nothing and z marks (1, 0, 2). Chunks that touch only along an
    // edge or corner stay unmarked.
    const std::vector<Case> cases{
        {{16, 5, 31}, {{1, 0, 1}, {0, 0, 1}, {1, 0, 2}}},
        {{5, 5, 5}, {{0, 0, 0}}},
        {{16, 16, 16}, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}}},
        {{31, 31, 31}, {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {1, 1, 2}}},
        {{16, 31, 20}, {{1, 1, 1}, {0, 1, 1}, {1, 2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        TestWorld world;
        // Every chunk of the 3 x 3 x 3 block around (1, 1, 1) exists, so only the rule decides.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                for (int z = 0; z < 3; ++z) world.Generate({16 * x + 8, 16 * y + 8, 16 * z + 8}, "Stone");
        RecordingRenderers renderers(world.map);
        world.Set(c.pos, "Stone");
        std::vector<Vector3i> marked;
        // Light-only marks are filtered out, since the relighting in the same edit may log its
        // own. Comparing whole vectors then checks order and duplicates too.
        for (const RendererCall& call : renderers.Calls(RendererCall::Dirty)) marked.push_back(call.chunk);
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(Map, EditLeavesMissingNeighbourChunksAlone) {
    TestWorld world;
    RecordingRenderers renderers(world.map);
    world.Set({16, 5, 31}, "Stone");   // only chunk (1, 0, 1) exists
    // Position (16, 5, 31) touches two borders, yet marking must not create the chunks across
    // them.
    EXPECT_EQ(renderers.Calls(RendererCall::Dirty), (std::vector<RendererCall>{{RendererCall::Dirty, {1, 0, 1}}}));
    EXPECT_EQ(world.map.GetChunk({0, 0, 1}), nullptr);
    EXPECT_EQ(world.map.GetChunk({1, 0, 2}), nullptr);
}

TEST(Map, RendererIsMadeOnceOnDemandAndAgainAfterItWentAway) {
    TestWorld world;
    RecordingRenderers renderers(world.map);
    world.Generate({3, 3, 3}, "Stone");
    Chunk& chunk = *world.map.GetChunk({0, 0, 0});
    EXPECT_EQ(chunk.GetChunkRenderer(), nullptr);
    EXPECT_TRUE(renderers.made.empty());   // generation asks for no renderer
    world.map.SetDirty({0, 0, 0});
    world.map.SetDirty({0, 0, 0});
    world.map.SetDirty({5, 0, 0});   // no such chunk
    // Three requests make one renderer: the second finds the first still in place, and the third
    // names a chunk that does not exist.
    EXPECT_EQ(renderers.made, (std::vector<Vector3i>{{0, 0, 0}}));
    IChunkRenderer* first = chunk.GetChunkRenderer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(chunk.GetChunkRendererInstance(), first);

    chunk.ForgetChunkRenderer(first);   // its object found no visible face and removed itself
    EXPECT_EQ(chunk.GetChunkRenderer(), nullptr);
    world.map.SetDirty({0, 0, 0});
    // Forgetting clears only the chunk's pointer. The recorder still owns the first renderer, so
    // the next mark has to ask the factory for a second one.
    EXPECT_EQ(renderers.made.size(), 2u);
    EXPECT_NE(chunk.GetChunkRenderer(), nullptr);
}

TEST(Map, WithoutARendererFactoryEditsStillStoreAndLight) {
    TestWorld world;
    world.Set({0, 5, 0}, "Lamp");
    EXPECT_EQ(world.map.GetChunk({0, 0, 0})->GetChunkRenderer(), nullptr);
    // Stepping out of the lamp's block costs two levels, so 15 becomes 13 in the next cell.
    EXPECT_EQ(world.BlockLight({1, 5, 0}), 13);
}

TEST(Map, EditBelowTheWorldChangesNothing) {
    TestWorld world;
    world.Set({0, -1, 0}, "Lamp");
    world.Remove({0, -1, 0});
    // 1 is the level read where no block light has arrived, so the lamp was neither stored nor
    // spread.
    EXPECT_EQ(world.map.GetLightmap().GetLight({0, -1, 0}), 1);
    EXPECT_EQ(world.map.GetChunk({0, -1, 0}), nullptr);
}

TEST(ColumnMap, ClosestEmptyColumnTiesGoToTheFirstInScanOrder) {
    ColumnMap columns;
    columns.SetBuilt(0, 0);
    // The scan runs over z in the outer loop and x in the inner one, both ascending. Among the
    // four columns at distance 1 the order is therefore (0, -1), (-1, 0), (1, 0), (0, 1), and the
    // steps below use them up in that order. The result carries the column in x and z, with y at
    // 0.
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 1), Vector3i(0, 0, -1));
    columns.SetBuilt(0, -1);
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 1), Vector3i(-1, 0, 0));
    columns.SetBuilt(-1, 0);
    columns.SetBuilt(1, 0);
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 1), Vector3i(0, 0, 1));
    columns.SetBuilt(0, 1);
    // The diagonal columns are at distance 2: outside the disc of radius 1.
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 1), std::nullopt);
    EXPECT_FALSE(columns.IsBuilt(1, 1));
}

TEST(ColumnMap, NearestWinsOverScanOrder) {
    ColumnMap columns;
    for (int z = -2; z <= 2; ++z)
        for (int x = -2; x <= 2; ++x)
            if (!(x == 1 && z == 1) && !(x == -2 && z == 0)) columns.SetBuilt(x + 10, z - 7);
    EXPECT_EQ(columns.GetClosestEmptyColumn(10, -7, 2), Vector3i(11, 0, -6));   // distance 2 beats 4
    EXPECT_TRUE(columns.IsBuilt(10, -7));
    EXPECT_FALSE(columns.IsBuilt(8, -7));
}

TEST(ColumnMap, FullyBuiltDiscHasNoEmptyColumn) {
    ColumnMap columns;
    for (int z = -3; z <= 3; ++z)
        for (int x = -3; x <= 3; ++x) columns.SetBuilt(x, z);
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 3), std::nullopt);
    // Radius 4 adds just the four tips of the disc beyond the built square, all at squared
    // distance 16, and the lowest z wins the tie.
    EXPECT_EQ(columns.GetClosestEmptyColumn(0, 0, 4), Vector3i(0, 0, -4));
}

TEST(Map, InASceneFindsTheScenesBlockSetAtCreation) {
    engine::Scene scene("models");
    Cube stone("Stone");
    engine::SceneObject& registry = scene.CreateObject("Blocks");
    BlockSet& blockSet = registry.Add<BlockSet>();
    blockSet.Add(&stone);
    blockSet.enabled = false;
    // The block was added after the component was already enabled, so switching it off and on is
    // what runs the numbering again.
    blockSet.enabled = true;   // enabling numbers the blocks
    EXPECT_EQ(stone.GetBlockId(), 0);
    // The map receives no block set here and looks it up in the scene while being added, so the
    // set has to exist before this line.
    Map& map = scene.CreateObject("World").Add<Map>();
    EXPECT_EQ(map.GetBlockSet(), &blockSet);
}

TEST(Map, InASceneWithoutABlockSetHasNone) {
    engine::Scene scene("models");
    Map& map = scene.CreateObject("World").Add<Map>();
    EXPECT_EQ(map.GetBlockSet(), nullptr);
    EXPECT_TRUE(map.GetBlock({0, 0, 0}).IsEmpty());
}

// A column given back: blocks and both light fields as if never made, the neighbours untouched;
// the edits of its chunks come back with the chunk, waiting for their replay as a saved list does.
TEST(Map, AColumnGivenBackKeepsOnlyItsEditsAndTheyComeBackWithItsChunk) {
    TestWorld world;
    // Heights 0 to 20 span two chunk layers, so each column owns chunks at y = 0 and y = 1, and
    // releasing one must drop both.
    world.GenerateBox({0, 0, 0}, {31, 20, 15}, "Stone");   // columns (0, 0) and (1, 0)
    world.LightColumn(0, 0);
    world.LightColumn(1, 0);
    world.Set({3, 25, 3}, "Lamp");
    Chunk& edited = *world.map.GetChunk({0, 1, 0});
    // Set does not record the edit itself, so the test adds the entry by hand. Marking the list as
    // loaded says that no replay is pending, which ReleaseColumn needs before it gives the column
    // back.
    edited.GetEdits().List().push_back({"Lamp", {3, 25, 3}, true, 1});
    edited.GetEdits().loaded = true;
    ASSERT_GT(world.BlockLight({3, 26, 3}), 10);

    ASSERT_TRUE(world.map.ReleaseColumn(0, 0));
    // The chunk is gone from the map now, so the reference taken above must not be used any more.
    EXPECT_EQ(world.map.GetChunk({0, 0, 0}), nullptr);
    EXPECT_EQ(world.map.GetChunk({0, 1, 0}), nullptr);
    EXPECT_TRUE(world.map.GetBlock({3, 25, 3}).IsEmpty());
    EXPECT_EQ(world.BlockLight({3, 26, 3}), 1);
    EXPECT_EQ(world.map.GetSunLightmap().GetSunHeight(3, 3), 0);
    EXPECT_EQ(world.map.GetBlock({16, 20, 0}).GetBlock(), world.Type("Stone"));   // the neighbour stays
    // Counts chunks with edits, not the chunks released: (0, 0, 0) had none, so only (0, 1, 0) is
    // kept.
    EXPECT_EQ(world.map.KeptEditsCount(), 1u);

    // Making the chunk again takes its edits out of the map's store, so the kept count falls to 0
    // and they cannot be handed out twice.
    const Chunk& again = *world.map.GetChunkInstance({0, 1, 0});
    EXPECT_EQ(world.map.KeptEditsCount(), 0u);
    EXPECT_FALSE(again.GetEdits().loaded);
    EXPECT_EQ(again.GetEdits().saved, ChunkEdits::Saved::List);
    ASSERT_EQ(again.GetEdits().savedList.size(), 1u);
    EXPECT_EQ(again.GetEdits().savedList[0].name_block, "Lamp");
    // The live list exists but is empty. The edit sits only in savedList until the replay, so it
    // is not held twice.
    EXPECT_TRUE(again.GetEdits().blocks && again.GetEdits().blocks->empty());
}

TEST(Map, AColumnWhoseSavedEditsWaitForTheirReplayIsNotGivenBack) {
    TestWorld world;
    world.Generate({3, 3, 3}, "Stone");
    // The entry is added without setting loaded, so the list still counts as waiting.
    // ReleaseColumn must then refuse and leave the chunk in place.
    world.map.GetChunk({0, 0, 0})->GetEdits().List().push_back({"Stone", {3, 4, 3}, true, 1});
    EXPECT_FALSE(world.map.ReleaseColumn(0, 0));
    EXPECT_NE(world.map.GetChunk({0, 0, 0}), nullptr);
}
