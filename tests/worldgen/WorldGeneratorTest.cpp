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
            generator->startGame = [this] { ++startGames; };
            generator->firstSpawn = [this](engine::SceneObject*) { ++firstSpawns; };
            generator->columnStarted = [this](int cx, int cz) {
                (WorldGenerator::load_end ? startedInPlay : startedLoading).push_back({cx, 0, cz});
            };
        });
    }
    // A step a frame, as when every wait was one frame.
    void StepAFrame() { generator->loadingShare = generator->playShare = 0; }
    // A clock that stands still: every share lasts, and a frame runs every step there is.
    void AllTheTimeInTheWorld() {
        generator->loadingShare = generator->playShare = 0.001;
        generator->budget = engine::StepBudget(0.0, [] { return 0.0; });
    }
    // Frames until loading ends, noting every bar value seen; false when it never ends.
    bool RunUntilLoaded(int maxFrames) {
        for (int i = 0; i < maxFrames && !WorldGenerator::load_end; ++i) {
            loop.Frame(0.02f);
            barValues.insert(bar->value());
        }
        return WorldGenerator::load_end;
    }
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
    engine::SceneObject* loading = nullptr;
    engine::SceneObject* controls = nullptr;
    engine::SceneObject* player = nullptr;
    engine::ProgressBar* bar = nullptr;
    WorldGenerator* generator = nullptr;
    int startGames = 0, firstSpawns = 0;
    std::set<float> barValues;
    std::vector<Vector3i> startedLoading, startedInPlay;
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
    StepAFrame();   // every loading pass shows on the bar
    ASSERT_TRUE(RunUntilLoaded(3000));
    ASSERT_EQ(startedLoading.size(), 26u);
    auto within = [](int rad) {
        return [rad](Vector3i c) { return c.x * c.x + c.z * c.z <= rad * rad; };
    };
    EXPECT_TRUE(std::all_of(startedLoading.begin(), startedLoading.end(), within(3)));
    // Nearest first: the whole disc of radius 2 comes first.
    EXPECT_TRUE(std::all_of(startedLoading.begin(), startedLoading.begin() + 13, within(2)));
    EXPECT_EQ(startedLoading.front(), Vector3i(0, 0, 0));
    EXPECT_TRUE(WorldGenerator::load_blocks);
    EXPECT_TRUE(controls->IsOnSelf());
    EXPECT_FALSE(loading->IsOnSelf());
    EXPECT_EQ(firstSpawns, 1);
    EXPECT_FLOAT_EQ(bar->value(), 52.0f / 50.0f);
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

    // The player walks off east: the columns around it are built, one pass after another, out
    // to the view distance (80 without a camera) and one column more.
    player->transform().SetPosition({16 * 6 + 3, 80, 5});
    AllTheTimeInTheWorld();
    for (int i = 0; i < 600 && generator->NearestMissingColumn(); ++i) loop.Frame(0.02f);
    EXPECT_EQ(BuiltWithin(6, 0, 1).size(), 5u);
    for (auto [x, z] : {std::pair{5, -1}, {7, -1}, {5, 1}, {7, 1}}) EXPECT_TRUE(generator->columnMap.IsBuilt(x, z));
    EXPECT_EQ(firstSpawns, 1);
    EXPECT_TRUE(generator->columnMap.IsBuilt(11, 0));    // centre 85 blocks away
    EXPECT_FALSE(generator->columnMap.IsBuilt(13, 0));   // 117 blocks away
    EXPECT_FALSE(generator->columnMap.IsBuilt(6, 7));    // 118 blocks away
}

TEST_F(WorldGeneratorTest, PlayColumnsComeNearestFirstWithTheTiesOfTheColumnSearch) {
    MakeWorld();
    AllTheTimeInTheWorld();
    ASSERT_TRUE(RunUntilLoaded(10));
    for (int i = 0; i < 10 && generator->NearestMissingColumn(); ++i) loop.Frame(0.02f);
    ASSERT_FALSE(generator->NearestMissingColumn());
    ASSERT_GT(startedInPlay.size(), 4u);
    // The player's column was loaded; then its four neighbours (smaller z, then smaller x first),
    // then the four diagonal ones, ... never a farther column before a nearer one.
    const std::vector<Vector3i> first = {{0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1},
                                         {-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    EXPECT_EQ(std::vector<Vector3i>(startedInPlay.begin(), startedInPlay.begin() + 8), first);
    for (std::size_t i = 1; i < startedInPlay.size(); ++i) {
        const Vector3i a = startedInPlay[i - 1], b = startedInPlay[i];
        EXPECT_LE(a.x * a.x + a.z * a.z, b.x * b.x + b.z * b.z) << i;
    }
    // Every column whose centre lies within 96 blocks of the player (at 0, 100, 0).
    for (int x = -8; x <= 8; ++x)
        for (int z = -8; z <= 8; ++z) {
            const float dx = x * 16 + 8.0f, dz = z * 16 + 8.0f;
            EXPECT_EQ(generator->columnMap.IsBuilt(x, z), dx * dx + dz * dz <= 96.0f * 96.0f) << x << " " << z;
        }
}

// The steps keep their order whatever fits in a frame: the same columns in the same order, the
// same blocks, the same tree decisions.
TEST_F(WorldGeneratorTest, AFrameRunsAsManyStepsAsItsShareAllowsWithTheSameWorldInTheEnd) {
    struct Run { std::vector<Vector3i> loading; std::size_t blocks = 0; std::uint64_t digest = 0;
                 std::vector<engine::Vector2> trees, noTrees; int frames = 0; };
    auto run = [&](bool stepAFrame) {
        SetUp();
        prefs->SetInt("StartSize", 3);
        MakeWorld();
        if (stepAFrame) StepAFrame(); else AllTheTimeInTheWorld();
        Run result;
        for (; result.frames < 3000 && !WorldGenerator::load_end; ++result.frames) loop.Frame(0.02f);
        for (int i = 0; i < 60; ++i) loop.Frame(0.02f);   // the edits' release
        result.loading = startedLoading;
        result.trees = generator->list_cx_cz;
        result.noTrees = generator->list_cx_cz_not_tree;
        std::uint64_t h = 0xcbf29ce484222325ull;
        for (Vector3i c : startedLoading)
            for (int x = c.x * 16; x < c.x * 16 + 16; ++x)
                for (int z = c.z * 16; z < c.z * 16 + 16; ++z)
                    for (int y = 0; y < 128; ++y) {
                        const BlockData block = map().GetBlock(x, y, z);
                        if (block.IsEmpty()) continue;
                        ++result.blocks;
                        for (std::uint64_t v : {std::uint64_t(std::uint32_t(x)), std::uint64_t(y),
                                                std::uint64_t(std::uint32_t(z)), std::uint64_t(block.GetBlock()->GetBlockId())})
                            h = (h ^ v) * 0x100000001b3ull;
                    }
        result.digest = h;
        startedLoading.clear();
        startedInPlay.clear();
        TearDown();
        return result;
    };
    const Run slow = run(true), fast = run(false);
    EXPECT_EQ(fast.loading, slow.loading);
    EXPECT_EQ(fast.blocks, slow.blocks);
    EXPECT_GT(fast.blocks, 0u);
    EXPECT_EQ(fast.digest, slow.digest);
    // The slow run is still building the play columns: its decisions are the first of the others.
    auto startsWith = [](const std::vector<engine::Vector2>& all, const std::vector<engine::Vector2>& first) {
        return first.size() <= all.size() && std::equal(first.begin(), first.end(), all.begin());
    };
    EXPECT_TRUE(startsWith(fast.trees, slow.trees));
    EXPECT_TRUE(startsWith(fast.noTrees, slow.noTrees));
    EXPECT_GE(slow.trees.size() + slow.noTrees.size(), 20u);
    EXPECT_GT(slow.frames, 26 * 10);
    EXPECT_EQ(fast.frames, 2);   // all 26 passes in the first frame; the switch at the next
}

TEST_F(WorldGeneratorTest, WithoutAStartSizeOnlyTheSavedColumnLoadsAndTheOtherPassesEndAtOnce) {
    MakeWorld();
    SceneState::current.player_save_pos = {-20.5f, 64, 40};   // column (-2, 2)
    ASSERT_TRUE(RunUntilLoaded(400));
    EXPECT_TRUE(generator->columnMap.IsBuilt(-2, 2));
    EXPECT_EQ(startedLoading, (std::vector<Vector3i>{{-2, 0, 2}}));
    for (int i = 0; i < 10 && startedInPlay.empty(); ++i) loop.Frame(0.02f);
    ASSERT_FALSE(startedInPlay.empty());
    EXPECT_EQ(startedInPlay.front(), Vector3i(0, 0, 0));   // the first play pass: around the player
}

TEST_F(WorldGeneratorTest, TheLoadingPhaseLastsTwentySixPassesWhateverItBuilds) {
    MakeWorld();
    StepAFrame();
    int frames = 0;
    while (!WorldGenerator::load_end && frames < 400) {
        loop.Frame(0.02f);
        ++frames;
    }
    // Column (0, 0), then 25 empty passes of one frame each, then the first play pass.
    EXPECT_GT(frames, 26);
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

// With no share of the frame, every step waits for the next frame, as the steps always did.
TEST_F(WorldGeneratorTest, AColumnCostsAFramePerLayerTwoMoreThenTwoPerChunkAndOne) {
    MakeWorld();
    StepAFrame();
    int layers = 0;
    {
        Map scratch(&blocks.blockSet);
        TerrainGenerator terrain(scratch, WorldSave::LoadOrCreateSeeds());
        terrain.PrepareColumn(0, 0);
        while (terrain.GenerateLayer(0, layers, 0)) ++layers;
    }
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
