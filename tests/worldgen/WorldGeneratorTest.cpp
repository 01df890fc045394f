/*
 * These tests drive a real WorldGenerator through a small scene, frame by frame, and check which
 * columns get built, when loading ends and where trees go. A test first writes the prefs it needs,
 * then calls MakeWorld, which runs the generator's setup against those prefs. Frames from the loop
 * then carry the loading and building forward, and the tests read the results from the map, the
 * progress bar and the generator's lists. The tree tests skip the frames and call DecideTree
 * directly on hand-laid columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/ProgressBar.h"
#include "engine/json/Json.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/MeshHolder.h"
#include "meshing/ChunkRenderer.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "voxel/Map.h"
#include "worldgen/WorldGenerator.h"
#include "WorldBlocks.h"

namespace {

class WorldGeneratorTest : public ::testing::Test {
protected:
    // The clock, scene, random source and SceneState are reached through static calls, so they
    // outlive a single test and are put back here. The fixed random seed and terrain seeds make
    // runs repeatable, and they are in place before any test body calls MakeWorld.
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        engine::Random::Seed(7);
        SceneState::Reset();
        FixSeeds(*prefs);
    }
    // The scene's Map was given the address of blocks.blockSet and the generator's callbacks
    // capture this fixture, so the scene is reset while both still exist.
    void TearDown() override { engine::SceneLoader::Reset(); }

    // The game scene's pieces: the world object (map and builder), the loading screen with its
    // bar one level down, the controls and the player.
    void MakeWorld() {
        scene().Build([&](engine::Scene& s) {
            loading = &s.CreateObject("Loading");
            bar = &s.CreateObject("Bar", &loading->transform()).Add<engine::ProgressBar>();
            controls = &s.CreateObject("Controls");
            player = &s.CreateObject("Player");
            player->transform().SetPosition({0, 100, 0});
            engine::SceneObject& world = s.CreateObject("World");
            world.Add<Map>(&blocks.blockSet).SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
            generator = &world.Add<WorldGenerator>();
            generator->loading = loading;
            generator->controls = controls;
            generator->player = player;
            // The callbacks are assigned inside Build because startGame already fires before
            // MakeWorld returns, without any frame having run.
            generator->startGame = [this] { ++startGames; };
            generator->firstSpawn = [this](engine::SceneObject*) { ++firstSpawns; };
        });
    }
    // Frames until loading ends, noting every bar value seen; false when it never ends.
    bool RunUntilLoaded(int maxFrames) {
        for (int i = 0; i < maxFrames && !WorldGenerator::load_end; ++i) {
            loop.Frame(0.02f);
            barValues.insert(bar->value());
        }
        return WorldGenerator::load_end;
    }
    // Tests squared distance in whole columns, so the disc holds 5 columns at radius 1, 13 at
    // radius 2 and 29 at radius 3.
    std::vector<Vector3i> BuiltWithin(int cx, int cz, int rad) {
        std::vector<Vector3i> built;
        for (int x = cx - rad; x <= cx + rad; ++x)
            for (int z = cz - rad; z <= cz + rad; ++z)
                if ((x - cx) * (x - cx) + (z - cz) * (z - cz) <= rad * rad && generator->columnMap.IsBuilt(x, z))
                    built.push_back({x, 0, z});
        return built;
    }
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }
    Map& map() { return *generator->map; }

    engine::ScopedCurrentPrefs prefs;
    WorldBlocks blocks;
    engine::Loop loop;
    // These point to objects owned by the scene and stay null until MakeWorld fills them in.
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* controls = nullptr;
    engine::SceneObject* player = nullptr;
    engine::ProgressBar* bar = nullptr;
    WorldGenerator* generator = nullptr;
    int startGames = 0, firstSpawns = 0;
    std::set<float> barValues;
};

}  // namespace

TEST_F(WorldGeneratorTest, SetUpHidesTheControlsShowsTheLoadingScreenAndLoadsTheCollection) {
    prefs->SetInt("StartSize", 4);
    MakeWorld();
    EXPECT_EQ(generator->count_start_chunk, 4);
    EXPECT_EQ(startGames, 1);
    EXPECT_FALSE(controls->IsOnSelf());
    EXPECT_TRUE(loading->IsOnSelf());
    // MakeWorld never assigns pbp, so the generator has to find the bar by itself, one level below
    // the loading screen.
    EXPECT_EQ(generator->pbp, bar);
    EXPECT_EQ(bar->value(), 0.0f);
    EXPECT_FALSE(WorldGenerator::load_end);
    EXPECT_FALSE(WorldGenerator::load_blocks);
    ASSERT_EQ(generator->treeGenerator.size(), 4u);
    EXPECT_EQ(generator->treeGenerator[1].wood, blocks.Type("Wood1"));
    EXPECT_EQ(generator->treeGenerator[1].leaves, blocks.Type("Leaves1"));
    // The block set has a Leaves1 but no Leaves2, so tree kind 2 falls back to the default leaves
    // while kind 1 keeps its own.
    EXPECT_EQ(generator->treeGenerator[2].leaves, blocks.Type("Leaves"));
}

TEST_F(WorldGeneratorTest, ANewWorldOfSize3LoadsThe26NearestColumnsThenFollowsThePlayer) {
    prefs->SetInt("StartSize", 3);
    MakeWorld();
    ASSERT_TRUE(RunUntilLoaded(3000));
    // The full disc of radius 3 has 29 columns, so three of them are still unbuilt when loading
    // ends.
    EXPECT_EQ(BuiltWithin(0, 0, 3).size(), 26u);
    EXPECT_EQ(BuiltWithin(0, 0, 2).size(), 13u);   // nearest first: the whole disc of radius 2
    EXPECT_TRUE(WorldGenerator::load_blocks);
    EXPECT_TRUE(controls->IsOnSelf());
    EXPECT_FALSE(loading->IsOnSelf());
    EXPECT_EQ(firstSpawns, 1);
    // The bar gains 2/50 per pass, so 26 passes end at 52/50, slightly past full.
    EXPECT_FLOAT_EQ(bar->value(), 52.0f / 50.0f);
    // The set lookup needs exactly equal floats, so the expected values are formed by the same
    // division by 50.
    for (int ch = 2; ch <= 52; ch += 2) EXPECT_TRUE(barValues.count(static_cast<float>(ch) / 50)) << ch;

    // Every chunk of a loaded column has its mesh and is released for its saved edits.
    for (int cy = 0; cy < map().GetChunks().GetMaxY(); ++cy) {
        Chunk* chunk = map().GetChunk({0, cy, 0});
        if (!chunk) continue;
        auto* renderer = dynamic_cast<ChunkRenderer*>(chunk->GetChunkRenderer());
        ASSERT_NE(renderer, nullptr) << cy;
        EXPECT_TRUE(renderer->load_blocks) << cy;
    }
    EXPECT_TRUE(dynamic_cast<ChunkRenderer*>(map().GetChunk({0, 3, 0})->GetChunkRenderer())->filter->mesh);

    // The player walks off east: the columns around it are built, one pass after another.
    player->transform().SetPosition({16 * 6 + 3, 80, 5});
    for (int i = 0; i < 600 && BuiltWithin(6, 0, 1).size() < 5; ++i) loop.Frame(0.02f);
    EXPECT_EQ(BuiltWithin(6, 0, 1).size(), 5u);
    EXPECT_EQ(firstSpawns, 1);
    EXPECT_FALSE(generator->columnMap.IsBuilt(8, 0));
}

TEST_F(WorldGeneratorTest, WithoutAStartSizeOnlyTheSavedColumnLoadsAndTheOtherPassesEndAtOnce) {
    MakeWorld();
    // Set after MakeWorld, so the saved position has to be read once frames run, not during setup.
    // Columns round down: -20.5 / 16 is about -1.28 and gives -2, where cutting off the fraction
    // would give -1.
    SceneState::current.player_save_pos = {-20.5f, 64, 40};   // column (-2, 2)
    ASSERT_TRUE(RunUntilLoaded(400));
    EXPECT_TRUE(generator->columnMap.IsBuilt(-2, 2));
    EXPECT_EQ(BuiltWithin(-2, 2, 1).size(), 1u);
    EXPECT_TRUE(generator->columnMap.IsBuilt(0, 0));   // the first play pass: around the player
}

TEST_F(WorldGeneratorTest, TheLoadingPhaseLastsTwentySixPassesWhateverItBuilds) {
    MakeWorld();
    int frames = 0;
    while (!WorldGenerator::load_end && frames < 400) {
        loop.Frame(0.02f);
        ++frames;
    }
    // Column (0, 0), then 25 empty passes of one frame each, then the first play pass.
    EXPECT_GT(frames, 26);
    // The slack of 40 frames is for column (0, 0), whose layers and chunks take many frames
    // instead of one.
    EXPECT_LT(frames, 26 + 40);
}

namespace {

// A column of dirt up to `top` at the centre of column (cx, cz), nothing else.
void DirtColumn(Map& map, const WorldBlocks& blocks, int cx, int cz, int top, const char* surface = "Dirt") {
    // Only the centre cell of the column is filled, from 0 to top - 1, with the surface block at
    // top. A trunk therefore belongs at top + 1; for cx = 3 its x is 3 * 16 + 8 = 56.
    for (int y = 0; y < top; ++y) map.SetBlock(blocks.Type("Dirt"), cx * 16 + 8, y, cz * 16 + 8);
    map.SetBlock(blocks.Type(surface), cx * 16 + 8, top, cz * 16 + 8);
}

}  // namespace

TEST_F(WorldGeneratorTest, AboutOneDirtColumnInFiveGetsATreeAndEveryColumnIsDecidedOnce) {
    MakeWorld();
    int trees = 0;
    for (int cx = 0; cx < 200; ++cx) {
        DirtColumn(map(), blocks, cx, 50, 60);
        generator->DecideTree(cx, 50);
        const bool planted = !map().GetBlock(cx * 16 + 8, 61, 50 * 16 + 8).IsEmpty();
        trees += planted;
        if (planted) {
            EXPECT_EQ(generator->list_trees.back(), engine::Vector3(cx * 16 + 8, 61, 808));
            EXPECT_EQ(generator->list_cx_cz.back(), engine::Vector2(cx, 50));
        }
    }
    // A decided column goes into one list or the other, so the two sizes add up to the 200 columns
    // tried.
    EXPECT_EQ(generator->list_cx_cz.size() + generator->list_cx_cz_not_tree.size(), 200u);
    EXPECT_EQ(static_cast<std::size_t>(trees), generator->list_trees.size());
    // One in five of 200 would be 40 trees; the wide bounds allow for the spread of random draws.
    EXPECT_GT(trees, 20);
    EXPECT_LT(trees, 65);
}

TEST_F(WorldGeneratorTest, OnlyDirtAtOrAboveTheWaterLevelIsEverDecided) {
    MakeWorld();
    struct Case { int cx; int top; const char* surface; bool recorded; };
    // Dirt at 49 is still recorded, though no tree may grow there, while the other three surfaces
    // leave both lists untouched.
    for (auto [cx, top, surface, recorded] : {Case{0, 60, "Grass", false}, Case{1, 60, "Sand", false},
                                              Case{2, 60, "Stone", false}, Case{3, 49, "Dirt", true}}) {
        SCOPED_TRACE(surface);
        DirtColumn(map(), blocks, cx, 70, top, surface);
        generator->DecideTree(cx, 70);
        const engine::Vector2 column(cx, 70);
        const bool inLists = std::count(generator->list_cx_cz.begin(), generator->list_cx_cz.end(), column) +
                             std::count(generator->list_cx_cz_not_tree.begin(), generator->list_cx_cz_not_tree.end(), column);
        EXPECT_EQ(inLists, recorded);
        EXPECT_TRUE(map().GetBlock(cx * 16 + 8, top + 1, 70 * 16 + 8).IsEmpty());   // below water: never a tree
    }
}

TEST_F(WorldGeneratorTest, RecordedDecisionsAreKeptAndSavedTreesGrowAgainWhereTheirCellIsFree) {
    MyTrees saved;
    // A saved tree pairs its trunk cell with its column: x = 24 is 1 * 16 + 8, the centre of
    // column (1, 0). The prefs must hold this before MakeWorld, which loads the lists.
    saved.trees = {{{8, 61, 8}, {0, 0}}, {{24, 61, 8}, {1, 0}}};
    saved.not_trees = {{{2, 0}}};
    prefs->SetString("Trees", engine::ToJson(saved));
    MakeWorld();
    EXPECT_EQ(generator->list_trees.size(), 2u);
    EXPECT_EQ(generator->list_cx_cz_not_tree, (std::vector<engine::Vector2>{{2, 0}}));

    DirtColumn(map(), blocks, 0, 0, 60);
    DirtColumn(map(), blocks, 1, 0, 60);
    map().SetBlock(blocks.Type("Leaves"), 24, 61, 8);   // a neighbour's crown took the trunk cell
    DirtColumn(map(), blocks, 2, 0, 60);
    for (int cx : {0, 1, 2}) generator->DecideTree(cx, 0);
    const Block* trunk = map().GetBlock(8, 61, 8).GetBlock();
    ASSERT_NE(trunk, nullptr);
    // This is a prefix test, so Wood and Wood0 to Wood3 all pass as a trunk.
    EXPECT_EQ(trunk->GetName().rfind("Wood", 0), 0u);
    EXPECT_EQ(map().GetBlock(24, 62, 8).GetBlock(), nullptr);   // not planted again
    EXPECT_TRUE(map().GetBlock(40, 61, 8).IsEmpty());           // decided: no tree, ever
    EXPECT_EQ(generator->list_trees.size(), 2u);

    generator->Save_trees();
    auto written = engine::FromJson<MyTrees>(prefs->GetString("Trees"));
    ASSERT_TRUE(written);
    // Going over recorded columns again must add no duplicates and drop nothing, not even the tree
    // whose cell was taken, so the saved text reads back equal to the input.
    EXPECT_EQ(*written, saved);
    EXPECT_EQ(generator->my_trees, saved);
}

TEST_F(WorldGeneratorTest, UnreadableSavedTreesStartEmptyListsInsteadOfFailing) {
    prefs->SetString("Trees", "{\"trees\": [ {\"coord_tree\": 5 ");
    MakeWorld();
    EXPECT_TRUE(generator->list_trees.empty());
    EXPECT_TRUE(generator->list_cx_cz_not_tree.empty());
}

TEST_F(WorldGeneratorTest, AColumnCostsAFramePerLayerTwoMoreThenTwoPerChunkAndOne) {
    MakeWorld();
    int layers = 0;
    {
        // A separate map with the same stored seeds yields the layer count in advance without
        // touching the world under test. The counter doubles as the index of the next layer, and
        // GenerateLayer returns false past the last one.
        Map scratch(&blocks.blockSet);
        TerrainGenerator terrain(scratch, WorldSave::LoadOrCreateSeeds());
        terrain.PrepareColumn(0, 0);
        while (terrain.GenerateLayer(0, layers, 0)) ++layers;
    }
    // Zero means not seen yet, which is why frames count from 1. The bar reaches 2/50 when the
    // first pass starts and 4/50 when the second does, so the gap is the full cost of one column:
    // layers + 2 * chunks + 4 frames, or 21 for 5 layers and 6 chunks.
    int firstPass = 0, secondPass = 0;
    for (int frame = 1; frame < 200 && !secondPass; ++frame) {
        loop.Frame(0.02f);
        if (!firstPass && bar->value() == 2.0f / 50) firstPass = frame;
        if (bar->value() == 4.0f / 50) secondPass = frame;
    }
    int chunks = 0;
    for (int cy = 0; cy < map().GetChunks().GetMaxY(); ++cy) chunks += map().GetChunk({0, cy, 0}) != nullptr;
    EXPECT_EQ(firstPass, 1);
    // Each wait ends in the next frame; the next pass starts in the frame after the last one.
    EXPECT_EQ(secondPass - firstPass, layers + 1 + 1 + chunks + 1 + chunks + 1);
}
