#include <gtest/gtest.h>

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
    EXPECT_EQ(MeshOf({0, 3, -1})->vertices().size(), 24u);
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
    EXPECT_GT(mesh->colors()[16].r, 0.2f);   // the top face's corners see the new light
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
    EXPECT_EQ(mesh->vertices().size(), 48u);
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
    EXPECT_EQ(MeshOf({1, 1, 1})->vertices().size(), 24u);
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
    EXPECT_EQ(MeshOf({1, 1, 1})->vertices().size(), 24u);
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
    EXPECT_EQ(MeshOf({1, 1, 1})->vertices().size(), 48u);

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
