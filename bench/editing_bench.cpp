// Digging and building: the pick under the view at reach 10 over generated terrain (looking down,
// level and up); one edit as the player makes it, until the meshes it touched are rebuilt (goal:
// well inside one 60 fps frame, under 2 ms), in a chunk's middle and at a chunk corner; and the
// replay of a saved chunk list, 200 records and 10,000, against one plain build of that chunk
// (goal for 10,000: about one chunk build, not one per record).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "editing/MapRayIntersection.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshHolder.h"
#include "meshing/ChunkBuilder.h"
#include "meshing/ChunkRenderer.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/WorldBlocks.h"

namespace {

// Generated columns around the origin with their light and grass, every chunk of them meshed
// by its renderer in a scene.
struct EditWorld {
    engine::ScopedCurrentPrefs prefs;
    bool seeded = (FixSeeds(*prefs), true);
    WorldBlocks blocks;
    Map* map = nullptr;
    ColumnMap columns;
    engine::Loop loop;

    explicit EditWorld(int radius) {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        SceneState::Reset();
        map = &engine::SceneLoader::GetActiveScene().CreateObject("World").Add<Map>(&blocks.blockSet);
        map->SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
        TerrainGenerator terrain(*map, WorldSave::LoadOrCreateSeeds());
        terrain.builtColumns = &columns;
        for (int cx = -radius; cx <= radius; ++cx)
            for (int cz = -radius; cz <= radius; ++cz) {
                columns.SetBuilt(cx, cz);
                terrain.PrepareColumn(cx, cz);
                for (int cy = 0; terrain.GenerateLayer(cx, cy, cz); ++cy) {}
                ChunkSunLightComputer::ComputeRays(*map, cx, cz);
                ChunkSunLightComputer::Scatter(*map, columns, cx, cz);
                terrain.GeneratePlants(cx, cz);
            }
        const List3D<Chunk>& chunks = map->GetChunks();
        for (int cx = chunks.GetMinX(); cx < chunks.GetMaxX(); ++cx)
            for (int cy = chunks.GetMinY(); cy < chunks.GetMaxY(); ++cy)
                for (int cz = chunks.GetMinZ(); cz < chunks.GetMaxZ(); ++cz) map->SetDirty({cx, cy, cz});
        loop.Frame(0.02f);   // every mesh built
    }
    ~EditWorld() {
        engine::SceneLoader::Reset();
        SceneState::Reset();
    }
    ChunkRenderer& RendererOf(Vector3i cell) {
        return *static_cast<ChunkRenderer*>(map->GetChunk(Chunk::ToChunkPosition(cell))->GetChunkRendererInstance());
    }
};

void BM_PickAtReach10(benchmark::State& state) {
    EditWorld world(1);
    const int top = world.map->GetMaxY(8, 8);
    const engine::Vector3 eye(8.0f, static_cast<float>(top) + 2.1f, 8.0f);
    const engine::Vector3 directions[] = {glm::normalize(engine::Vector3(0.3f, -1.0f, 0.5f)),
                                          engine::Vector3(0.0f, 0.0f, 1.0f),
                                          glm::normalize(engine::Vector3(0.2f, 1.0f, 0.4f))};
    const engine::Ray ray{eye, directions[state.range(0)]};
    for (auto _ : state) benchmark::DoNotOptimize(MapRayIntersection::Intersection(*world.map, ray, 10.0f));
}
BENCHMARK(BM_PickAtReach10)->ArgName("down0_level1_up2")->DenseRange(0, 2);

// One edit, then the frame in which its renderers rebuild: placing a block and removing it in
// turn, on the surface in a chunk's middle (0) or in the corner cell of a chunk (1), where eight
// chunks' meshes are touched.
void BM_EditUntilMeshesReady(benchmark::State& state) {
    EditWorld world(1);
    const int top = world.map->GetMaxY(8, 8);
    Vector3i cell{8, top + 1, 8};
    if (state.range(0) == 1) cell = {15, (top / 16) * 16 + 15, 15};
    const BlockData stone(world.blocks.Type("Stone"));
    const BlockData before = world.map->GetBlock(cell);
    bool place = before.IsEmpty();
    for (auto _ : state) {
        world.map->SetBlockAndRecompute(place ? stone : BlockData{}, cell);
        world.loop.Frame(0.02f);
        place = !place;
    }
}
BENCHMARK(BM_EditUntilMeshesReady)->ArgName("middle0_corner1")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// Records over the chunk holding the surface at the column centre: placements of stone and dirt
// and removals, many cells edited again and again.
MyBlocks SavedList(const EditWorld& world, int count) {
    const int top = world.map->GetMaxY(8, 8);
    const Vector3i origin = Chunk::ToChunkPosition(8, top, 8) * 16;
    std::mt19937 random(12);
    MyBlocks list;
    for (int i = 0; i < count; ++i) {
        const engine::Vector3 cell(origin.x + static_cast<int>(random() % 16), origin.y + static_cast<int>(random() % 16),
                                   origin.z + static_cast<int>(random() % 16));
        const bool place = random() % 2 == 0;
        list.blocks.push_back({random() % 2 ? "Stone" : "Dirt", cell, place, 1});
    }
    return list;
}

void BM_ReplaySavedChunk(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<EditWorld>(0);
        const MyBlocks list = SavedList(*world, records);
        const int top = world->map->GetMaxY(8, 8);
        ChunkRenderer& renderer = world->RendererOf({8, top, 8});
        state.ResumeTiming();
        renderer.LoadAllBlocks(list);
        world->loop.Frame(0.02f);   // the neighbours it flagged
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaySavedChunk)->ArgName("records")->Arg(200)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: one full build of that same chunk.
void BM_ReplaySavedChunk_PlainBuildFloor(benchmark::State& state) {
    EditWorld world(0);
    const int top = world.map->GetMaxY(8, 8);
    const Chunk& chunk = *world.map->GetChunk(Chunk::ToChunkPosition(8, top, 8));
    auto mesh = std::make_shared<engine::Mesh>();
    for (auto _ : state) {
        mesh = ChunkBuilder::BuildChunk(mesh, chunk);
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_ReplaySavedChunk_PlainBuildFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
