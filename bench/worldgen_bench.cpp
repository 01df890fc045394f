// World generation: one whole chunk column (terrain of every layer, sun rays and scatter, grass,
// the meshes of all its chunks), and the headless loading phase of a new world of size 5 up to
// the end of loading, with the frames it took.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Mesh.h"
#include "meshing/ChunkBuilder.h"
#include "voxel/Map.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "meshing/ChunkRenderer.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/WorldBlocks.h"
#include "worldgen/WorldGenerator.h"

namespace {

void BM_WholeColumn(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    FixSeeds(*prefs);
    WorldBlocks blocks;
    int chunks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<Map>(&blocks.blockSet);
        auto terrain = std::make_unique<TerrainGenerator>(*map, WorldSave::LoadOrCreateSeeds());
        ColumnMap columns;
        state.ResumeTiming();

        terrain->PrepareColumn(0, 0);
        for (int cy = 0; terrain->GenerateLayer(0, cy, 0); ++cy) {}
        columns.SetBuilt(0, 0);
        ChunkSunLightComputer::ComputeRays(*map, 0, 0);
        ChunkSunLightComputer::Scatter(*map, columns, 0, 0);
        terrain->GeneratePlants(0, 0);
        chunks = 0;
        for (int cy = map->GetChunks().GetMinY(); cy < map->GetChunks().GetMaxY(); ++cy) {
            if (Chunk* chunk = map->GetChunk({0, cy, 0})) {
                benchmark::DoNotOptimize(ChunkBuilder::BuildChunk(nullptr, *chunk));
                ++chunks;
            }
        }

        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunks;
}

void BM_LoadingPhaseSize5(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    WorldBlocks blocks;
    engine::Random::Seed(5);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        SceneState::Reset();
        prefs->DeleteAll();
        FixSeeds(*prefs);
        prefs->SetInt("StartSize", 5);
        engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        engine::Loop loop;
        state.ResumeTiming();

        scene.Build([&](engine::Scene& s) {
            engine::SceneObject& world = s.CreateObject("World");
            world.Add<Map>(&blocks.blockSet).SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
            world.Add<WorldGenerator>();
        });
        for (frames = 0; !WorldGenerator::load_end && frames < 10000; ++frames) loop.Frame(0.01f);

        state.PauseTiming();
        engine::SceneLoader::Reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_WholeColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadingPhaseSize5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
