#include <gtest/gtest.h>

#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/MeshDrawer.h"
#include "meshing/ChunkRenderer.h"
#include "voxel/Map.h"
#include "state/MyBlocks.h"
#include "state/SceneState.h"
#include "MeshWorld.h"

namespace {

class ChunkRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        SceneState::Reset();
        worldMap = &scene().CreateObject("Map").Add<Map>(&blocks.blockSet);
        worldMap->SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
    }
    void TearDown() override {
        engine::SceneLoader::Reset();   // the renderers go before the blocks they show
        SceneState::Reset();
    }
    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }
    Map& map() { return *worldMap; }
    void Set(Vector3i pos, const char* name) { map().SetBlockAndRecompute(blocks.Data(name), pos); }
    ChunkRenderer* RendererOf(Vector3i chunkPos) {
        Chunk* chunk = map().GetChunk(chunkPos);
        return chunk ? static_cast<ChunkRenderer*>(chunk->GetChunkRenderer()) : nullptr;
    }
    std::shared_ptr<engine::Mesh> MeshOf(Vector3i chunkPos) { return RendererOf(chunkPos)->filter->mesh; }
    void Frame() { loop.Frame(0.02f); }

    engine::ScopedCurrentPrefs prefs;
    MeshBlocks blocks;
    Map* worldMap = nullptr;
    engine::Loop loop;
};

}  // namespace

TEST(ChunkRendererName, IsTheChunkCoordinatesInParenthesesWithSingleSpaces) {
    struct Case { Vector3i pos; const char* name; };
    for (auto [pos, name] : {Case{{-2, 0, 15}, "(-2 0 15)"}, Case{{0, 3, -1}, "(0 3 -1)"}, Case{{0, 0, 0}, "(0 0 0)"},
                             Case{{-100, 7, 2147483647}, "(-100 7 2147483647)"}}) {
        EXPECT_EQ(ChunkRenderer::NameOf(pos), name);
    }
}

TEST_F(ChunkRendererTest, IsMadeOnDemandAsANamedChildPlacedAtTheChunkOrigin) {
    Set({3, 52, -7}, "Stone");   // chunk (0, 3, -1)
    ChunkRenderer* renderer = RendererOf({0, 3, -1});
    ASSERT_NE(renderer, nullptr);
    engine::SceneObject& object = renderer->object();
    EXPECT_EQ(object.name, "(0 3 -1)");
    EXPECT_EQ(object.transform().parent(), &worldMap->transform());
    EXPECT_EQ(object.transform().LocalPosition(), engine::Vector3(0, 48, -16));
    EXPECT_EQ(object.componentCount(), 3u);
    EXPECT_EQ(object.Get<engine::MeshDrawer>()->shadowCastingMode, engine::ShadowCastingMode::Off);
    EXPECT_FALSE(object.Get<engine::MeshDrawer>()->receiveShadows);
    EXPECT_TRUE(renderer->dirty);
    EXPECT_EQ(renderer->filter->mesh, nullptr);   // built in the next frame, not before
    Frame();
    EXPECT_FALSE(renderer->dirty);
    EXPECT_EQ(MeshOf({0, 3, -1})->vertexCount(), 24u);
}

TEST_F(ChunkRendererTest, FullAndLightFlagsInOneFrameMakeOneFullRebuild) {
    Set({20, 20, 20}, "Stone");
    Frame();
    auto mesh = MeshOf({1, 1, 1});
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    auto version = mesh->version();
    renderer->Build();
    const auto perRebuild = mesh->version() - version;
    version = mesh->version();
    renderer->SetDirty();
    renderer->SetLightDirty();
    renderer->SetDirty();
    Frame();
    EXPECT_FALSE(renderer->dirty);
    EXPECT_FALSE(renderer->lightDirty);
    EXPECT_EQ(mesh->version(), version + perRebuild);
}

TEST_F(ChunkRendererTest, ALightChangeRecoloursWithoutTouchingGeometry) {
    Set({20, 20, 20}, "Stone");
    Frame();
    auto mesh = MeshOf({1, 1, 1});
    const auto version = mesh->version();
    const auto colorVersion = mesh->colorVersion();
    map().GetLightmap().SetLight(15, {20, 21, 20});
    RendererOf({1, 1, 1})->SetLightDirty();
    Frame();
    EXPECT_EQ(mesh->version(), version);
    EXPECT_GT(mesh->colorVersion(), colorVersion);
    EXPECT_GT(mesh->packedColors()[16] & 0xff, 51u);   // the top face's corners see the new light (0.2)
}

TEST_F(ChunkRendererTest, LightRequestWithNoMeshBuildsNothingAndClearsTheFlag) {
    map().SetBlock(blocks.Data("Stone"), {20, 20, 20});
    auto* renderer = static_cast<ChunkRenderer*>(map().GetChunk({1, 1, 1})->GetChunkRendererInstance());
    renderer->SetLightDirty();
    Frame();
    EXPECT_FALSE(renderer->lightDirty);
    EXPECT_EQ(renderer->filter->mesh, nullptr);
    EXPECT_FALSE(renderer->object().destroyed());
}

TEST_F(ChunkRendererTest, BlocksWrittenSilentlyThenALightRequestRebuildTheWholeMesh) {
    Set({20, 20, 20}, "Stone");
    Frame();
    map().SetBlock(blocks.Data("Stone"), {25, 20, 20});   // as terrain ring writes do
    RendererOf({1, 1, 1})->SetLightDirty();
    Frame();
    auto mesh = MeshOf({1, 1, 1});
    EXPECT_EQ(mesh->vertexCount(), 48u);
    EXPECT_TRUE(mesh->StreamsMatch());
}

TEST_F(ChunkRendererTest, AnEmptiedChunkLosesItsRendererAndGetsAFreshOneWithTheSameName) {
    Set({20, 20, 20}, "Stone");
    Frame();
    Set({20, 20, 20}, "Stone");
    map().SetBlockAndRecompute(BlockData{}, {20, 20, 20});
    Frame();
    EXPECT_EQ(map().GetChunk({1, 1, 1})->GetChunkRenderer(), nullptr);
    EXPECT_EQ(scene().Find("(1 1 1)"), nullptr);
    Set({21, 20, 20}, "Dirt");
    ASSERT_NE(RendererOf({1, 1, 1}), nullptr);
    Frame();
    EXPECT_EQ(RendererOf({1, 1, 1})->object().name, "(1 1 1)");
    EXPECT_EQ(MeshOf({1, 1, 1})->vertexCount(), 24u);
}

TEST_F(ChunkRendererTest, AnEditInTheFrameItsRendererGoesReachesANewRenderer) {
    Set({20, 20, 20}, "Stone");
    Frame();
    map().SetBlockAndRecompute(BlockData{}, {20, 20, 20});
    ChunkRenderer* old = RendererOf({1, 1, 1});
    old->Build();                      // the object goes at the end of this frame...
    Set({22, 20, 20}, "Stone");         // ...but this edit already finds a fresh renderer
    ChunkRenderer* fresh = RendererOf({1, 1, 1});
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->dirty);
    Frame();
    EXPECT_EQ(MeshOf({1, 1, 1})->vertexCount(), 24u);
}

TEST_F(ChunkRendererTest, ARendererHoldingEditsStaysWhenItsChunkEmpties) {
    Set({20, 20, 20}, "Stone");
    Frame();
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    renderer->AddNewBlock({"Stone", {20, 20, 20}, false, 1});
    map().SetBlockAndRecompute(BlockData{}, {20, 20, 20});
    Frame();
    EXPECT_EQ(RendererOf({1, 1, 1}), renderer);
    EXPECT_EQ(renderer->filter->mesh, nullptr);
    renderer->SaveBlocks();
    EXPECT_TRUE(prefs->HasKey("(1 1 1)"));
}

TEST_F(ChunkRendererTest, SubmeshesAndMaterialsFollowTheAtlasesUsed) {
    Set({20, 20, 20}, "Stone");   // atlas 0
    Set({22, 20, 20}, "Gem");     // atlas 2
    Frame();
    auto mesh = MeshOf({1, 1, 1});
    ASSERT_EQ(mesh->subMeshCount(), 3);
    EXPECT_TRUE(mesh->GetTriangles(1).empty());
    const auto& materials = RendererOf({1, 1, 1})->object().Get<engine::MeshDrawer>()->materials;
    ASSERT_EQ(materials.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(materials[static_cast<std::size_t>(i)], &blocks.materials[i]);
}

TEST(ChunkRendererDirections, DecodeTheFourCodesAndFallBackToZPlus) {
    struct Case { int code; BlockDirection direction; };
    for (auto [code, direction] : {Case{1, BlockDirection::Z_PLUS}, Case{2, BlockDirection::X_PLUS},
                                   Case{-1, BlockDirection::Z_MINUS}, Case{-2, BlockDirection::X_MINUS},
                                   Case{0, BlockDirection::Z_PLUS}, Case{-10, BlockDirection::Z_PLUS}}) {
        EXPECT_EQ(ChunkRenderer::DirectionDEserialize(code), direction) << code;
    }
}

TEST_F(ChunkRendererTest, SavedEditsWaitForTheEndOfLoadingAndTheirColumnThenReplayInOrder) {
    MyBlocks saved;
    saved.blocks = {{"Stone", {20, 20, 20}, true, 2},  {"Stone", {20, 20, 20}, false, 1},
                    {"Dirt", {20, 20, 20}, true, -1},  {"Stone", {20, 20, 20}, true, 1},   // occupied: skipped
                    {"Nothing", {21, 20, 20}, true, 1}, {"Stone", {1e30f, 0, 0}, true, 1}};
    prefs->SetString("(1 1 1)", engine::ToJson(saved));
    Set({25, 25, 25}, "Glass");
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    Frame();
    SceneState::current.load_end = true;
    Frame();
    EXPECT_TRUE(map().GetBlock({20, 20, 20}).IsEmpty());   // not released for its column yet
    renderer->load_blocks = true;
    {
        engine::Debug::Capture log;
        Frame();
        EXPECT_TRUE(log.Contains("no usable cell"));   // the cell beyond any int: said once, skipped
    }
    const BlockData cell = map().GetBlock({20, 20, 20});
    EXPECT_EQ(cell.GetBlock(), blocks.blockSet.GetBlock("Dirt"));
    EXPECT_EQ(cell.GetDirection(), BlockDirection::Z_MINUS);
    EXPECT_TRUE(map().GetBlock({21, 20, 20}).IsEmpty());
    ASSERT_TRUE(renderer->blocks);
    EXPECT_EQ(*renderer->blocks, saved.blocks);
    EXPECT_EQ(MeshOf({1, 1, 1})->vertexCount(), 48u);

    renderer->AddNewBlock({"Glass", {21, 21, 21}, true, 1});
    renderer->SaveBlocks();
    auto written = engine::FromJson<MyBlocks>(prefs->GetString("(1 1 1)"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->blocks.size(), 7u);
}

TEST_F(ChunkRendererTest, ARendererWithoutEditsSavesNothing) {
    Set({20, 20, 20}, "Stone");
    RendererOf({1, 1, 1})->SaveBlocks();
    EXPECT_FALSE(prefs->HasKey("(1 1 1)"));
}

// A chunk's edits live with the chunk: a renderer that goes away for want of faces, and the one
// made for the chunk later, share them, and the saved list is released and replayed only once.
TEST_F(ChunkRendererTest, ARendererMadeAgainForAChunkFindsItsEditsItsReleaseAndItsReplay) {
    MyBlocks saved;
    saved.blocks = {{"Stone", {20, 20, 20}, true, 1}};
    prefs->SetString("(1 1 1)", engine::ToJson(saved));
    Set({21, 21, 21}, "Stone");
    ChunkRenderer* first = RendererOf({1, 1, 1});
    first->ReleaseForLoading();
    SceneState::current.load_end = true;
    Frame();
    ASSERT_EQ(map().GetBlock({20, 20, 20}).GetBlock(), blocks.blockSet.GetBlock("Stone"));
    // A renderer without edits of its own goes when its chunk empties: here the edits belong to
    // the chunk, so the renderer stays; take them away from the renderer to see a fresh one.
    map().SetBlockAndRecompute(BlockData{}, {21, 21, 21});
    map().SetBlockAndRecompute(BlockData{}, {20, 20, 20});
    first->AddNewBlock({"Stone", {20, 20, 20}, false, 1});
    Frame();
    ASSERT_EQ(RendererOf({1, 1, 1}), first);
    first->object().scene().Destroy(first->object());   // the scene removes it (as a reload would)
    Frame();
    ASSERT_EQ(RendererOf({1, 1, 1}), nullptr);

    Set({22, 22, 22}, "Dirt");   // the player builds there again: a fresh renderer
    ChunkRenderer* second = RendererOf({1, 1, 1});
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->blocks);
    EXPECT_EQ(second->blocks->size(), 2u);   // the saved record and the removal
    second->AddNewBlock({"Dirt", {22, 22, 22}, true, 1});
    Frame();
    Frame();
    EXPECT_TRUE(map().GetBlock({20, 20, 20}).IsEmpty());   // released already: not replayed again
    second->SaveBlocks();
    auto written = engine::FromJson<MyBlocks>(prefs->GetString("(1 1 1)"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->blocks.size(), 3u);
}

TEST_F(ChunkRendererTest, ARendererMadeAfterItsColumnWasReleasedStillReplaysTheSavedList) {
    MyBlocks saved;
    saved.blocks = {{"Stone", {20, 20, 20}, true, 1}};
    prefs->SetString("(1 1 1)", engine::ToJson(saved));
    Set({21, 21, 21}, "Stone");
    ChunkRenderer* first = RendererOf({1, 1, 1});
    first->ReleaseForLoading();
    first->object().scene().Destroy(first->object());   // gone before loading ended
    Frame();
    Set({22, 22, 22}, "Dirt");
    ASSERT_NE(RendererOf({1, 1, 1}), nullptr);
    SceneState::current.load_end = true;
    Frame();
    EXPECT_EQ(map().GetBlock({20, 20, 20}).GetBlock(), blocks.blockSet.GetBlock("Stone"));
}

// Edits made before the chunk's saved list is replayed (the player digs in a column that is
// still being built) are neither lost nor allowed to drop the saved ones.
TEST_F(ChunkRendererTest, EditsBeforeTheReplayComeAfterTheSavedOnesInTheListAndStayDoneInTheMap) {
    MyBlocks saved;
    saved.blocks = {{"Stone", {20, 20, 20}, true, 1}, {"Stone", {21, 20, 20}, true, 1}};
    prefs->SetString("(1 1 1)", engine::ToJson(saved));
    Set({21, 20, 20}, "Glass");   // as the player's newer placement, before the release
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    renderer->AddNewBlock({"Glass", {21, 20, 20}, true, 1});
    Set({25, 25, 25}, "Dirt");
    map().SetBlockAndRecompute(BlockData{}, {25, 25, 25});
    renderer->AddNewBlock({"Dirt", {25, 25, 25}, false, 1});

    // A save before the replay writes the saved records, then the newer ones.
    renderer->SaveBlocks();
    const std::vector<BlocksInfo> expected = {saved.blocks[0], saved.blocks[1],
                                              {"Glass", {21, 20, 20}, true, 1}, {"Dirt", {25, 25, 25}, false, 1}};
    EXPECT_EQ(engine::FromJson<MyBlocks>(prefs->GetString("(1 1 1)"))->blocks, expected);

    renderer->load_blocks = true;
    SceneState::current.load_end = true;
    Frame();
    EXPECT_EQ(*renderer->blocks, expected);   // nothing twice although the store now holds them all
    EXPECT_EQ(map().GetBlock({20, 20, 20}).GetBlock(), blocks.blockSet.GetBlock("Stone"));
    EXPECT_EQ(map().GetBlock({21, 20, 20}).GetBlock(), blocks.blockSet.GetBlock("Glass"));
    EXPECT_TRUE(map().GetBlock({25, 25, 25}).IsEmpty());
    renderer->SaveBlocks();
    EXPECT_EQ(engine::FromJson<MyBlocks>(prefs->GetString("(1 1 1)"))->blocks, expected);
}

TEST_F(ChunkRendererTest, AnUnreadableSavedListIsLeftAsItIsUntilTheChunkHasNewEdits) {
    prefs->SetString("(1 1 1)", "{\"blocks\": [{\"name_block\": \"Sto");
    Set({21, 21, 21}, "Stone");
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    renderer->load_blocks = true;
    SceneState::current.load_end = true;
    testing::internal::CaptureStderr();
    Frame();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not read"), std::string::npos);
    EXPECT_FALSE(renderer->blocks);
    SceneState::current.save_all_blocks.Raise();
    EXPECT_EQ(prefs->GetString("(1 1 1)"), "{\"blocks\": [{\"name_block\": \"Sto");
    renderer->AddNewBlock({"Stone", {21, 21, 21}, false, 1});
    SceneState::current.save_all_blocks.Raise();
    EXPECT_EQ(engine::FromJson<MyBlocks>(prefs->GetString("(1 1 1)"))->blocks.size(), 1u);
}

TEST_F(ChunkRendererTest, SavedEditsOutsideTheWorldOrOutsideTheirChunkAreSkippedAndToldOnce) {
    MyBlocks saved;
    saved.blocks = {{"Stone", {1e5f, 20, 20}, true, 1},   {"Stone", {3.4e38f, 20, 20}, true, 1},
                    {"Stone", {20, -3, 20}, true, 1},     {"Stone", {2, 2, 2}, true, 1},
                    {"Stone", {20, 16, 20}, false, 1},    {"Stone", {20.7f, 20.2f, 20.9f}, true, 1}};
    prefs->SetString("(1 1 1)", engine::ToJson(saved));
    Set({25, 25, 25}, "Glass");
    ChunkRenderer* renderer = RendererOf({1, 1, 1});
    renderer->load_blocks = true;
    SceneState::current.load_end = true;
    engine::Debug::Capture log;
    Frame();
    EXPECT_EQ(log.warnings().size(), 2u);   // one for the cells that are none, one for another chunk
    EXPECT_TRUE(log.Contains("no usable cell"));
    EXPECT_TRUE(log.Contains("another chunk"));
    EXPECT_EQ(map().GetBlock({20, 20, 20}).GetBlock(), blocks.blockSet.GetBlock("Stone"));   // truncated
    EXPECT_TRUE(map().GetBlock({2, 2, 2}).IsEmpty());
    EXPECT_EQ(map().GetChunks().GetMax().x, 2);   // nothing far out was made
    EXPECT_EQ(*renderer->blocks, saved.blocks);   // kept as saved
}

namespace {

// Two copies of one little world: layers of stone and dirt across the bottom of chunk (1, 1, 1)
// and into its neighbours, every chunk shown.
struct TwinWorlds {
    MeshBlocks& blocks;
    Map* maps[2] = {nullptr, nullptr};

    TwinWorlds(engine::Scene& scene, MeshBlocks& blocks) : blocks(blocks) {
        for (Map*& map : maps) {
            map = &scene.CreateObject("Map").Add<Map>(&blocks.blockSet);
            map->SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
            for (int x = 12; x < 36; ++x)
                for (int z = 12; z < 36; ++z)
                    for (int y = 15; y <= 18; ++y)
                        map->SetBlockAndRecompute(blocks.Data(y == 18 ? "Dirt" : "Stone"), {x, y, z});
        }
    }
    ChunkRenderer* Renderer(int i, Vector3i chunkPos) {
        Chunk* chunk = maps[i]->GetChunk(chunkPos);
        return chunk ? static_cast<ChunkRenderer*>(chunk->GetChunkRendererInstance()) : nullptr;
    }
};

// Many edits of chunk (1, 1, 1), a good part of them on its faces, edges and corners (which
// dirty the neighbours), cells edited again and again, placements into occupied cells.
MyBlocks ManyEdits(int count) {
    std::mt19937 random(20240611);
    const char* names[] = {"Stone", "Dirt", "Glass", "Leaves", "Water", "Flower", "Cactus", "Gem"};
    auto coordinate = [&] {
        const int pick = static_cast<int>(random() % 6);
        return 16 + (pick == 0 ? 0 : pick == 1 ? 15 : static_cast<int>(random() % 16));
    };
    MyBlocks list;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 cell(coordinate(), coordinate(), coordinate());
        const bool place = random() % 3 != 0;
        list.blocks.push_back({names[random() % 8], cell, place, static_cast<int>(random() % 5) - 2});
    }
    return list;
}

void ExpectSameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    EXPECT_EQ(a.packedVertices(), b.packedVertices());
    EXPECT_EQ(a.packedColors(), b.packedColors());
    ASSERT_EQ(a.subMeshCount(), b.subMeshCount());
    for (int i = 0; i < a.subMeshCount(); ++i) EXPECT_EQ(a.GetTriangles(i), b.GetTriangles(i));
}

}  // namespace

// The replay of a saved list rebuilds the chunk once, after the last record; the rule it stands
// for rebuilt the mesh and its colours after every record. Both must end with the same meshes,
// colours and light, in the chunk and in every neighbour its edits reach.
TEST_F(ChunkRendererTest, ReplayingAListRebuildsOnceAndEndsWhereARebuildAfterEveryRecordEnds) {
    TwinWorlds twins(scene(), blocks);
    for (int i = 0; i < 2; ++i)
        for (int cx = 0; cx < 3; ++cx)
            for (int cy = 0; cy < 3; ++cy)
                for (int cz = 0; cz < 3; ++cz)
                    if (ChunkRenderer* r = twins.Renderer(i, {cx, cy, cz})) r->SetDirty();
    Frame();
    const MyBlocks records = ManyEdits(400);

    // One way: the list at once.
    twins.Renderer(0, {1, 1, 1})->LoadAllBlocks(records);
    // The other: each record as the rule does it, with its rebuild.
    Map& map = *twins.maps[1];
    ChunkRenderer& renderer = *twins.Renderer(1, {1, 1, 1});
    for (const BlocksInfo& info : records.blocks) {
        const Vector3i cell{static_cast<int>(info.block_pos.x), static_cast<int>(info.block_pos.y),
                            static_cast<int>(info.block_pos.z)};
        if (!info.set_destroy) {
            map.SetBlockAndRecompute(BlockData{}, cell);
        } else if (map.GetBlock(cell).IsEmpty()) {
            map.SetBlockAndRecompute(BlockData(blocks.blockSet.GetBlock(info.name_block),
                                               ChunkRenderer::DirectionDEserialize(info.direction)),
                                     cell);
        }
        renderer.Build();
        renderer.BuildLighting();
    }
    {
        SCOPED_TRACE("the chunk itself, right after the replay");
        ExpectSameMesh(*twins.Renderer(0, {1, 1, 1})->filter->mesh, *renderer.filter->mesh);
        EXPECT_FALSE(twins.Renderer(0, {1, 1, 1})->dirty);
    }
    Frame();   // the neighbours rebuild what the edits flagged

    int compared = 0;
    for (int cx = 0; cx < 3; ++cx)
        for (int cy = 0; cy < 3; ++cy)
            for (int cz = 0; cz < 3; ++cz) {
                SCOPED_TRACE(testing::Message() << cx << " " << cy << " " << cz);
                ChunkRenderer* a = twins.Renderer(0, {cx, cy, cz});
                ChunkRenderer* b = twins.Renderer(1, {cx, cy, cz});
                ASSERT_EQ(a == nullptr, b == nullptr);
                if (!a) continue;
                ASSERT_EQ(a->filter->mesh == nullptr, b->filter->mesh == nullptr);
                if (!a->filter->mesh) continue;
                ExpectSameMesh(*a->filter->mesh, *b->filter->mesh);
                ++compared;
            }
    EXPECT_GE(compared, 7);   // the chunk and at least its six face neighbours
    for (int x = 0; x < 48; ++x)
        for (int y = 0; y < 48; ++y)
            for (int z = 0; z < 48; ++z) {
                const Vector3i p{x, y, z};
                ASSERT_EQ(twins.maps[0]->GetBlock(p), twins.maps[1]->GetBlock(p)) << p;
                ASSERT_EQ(twins.maps[0]->GetLightmap().GetLight(p), twins.maps[1]->GetLightmap().GetLight(p)) << p;
                ASSERT_EQ(twins.maps[0]->GetSunLightmap().GetLight(p), twins.maps[1]->GetSunLightmap().GetLight(p)) << p;
            }
}
