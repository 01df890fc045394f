// World generation: one whole chunk column (terrain of every layer, sun rays and scatter, grass,
// the meshes of all its chunks), the same column phase by phase, and the headless loading phase of
// a new world of size 5 up to the end of loading, with the frames it took. Two phases have a
// same-output baseline beside them: a 3D noise window made cube by cube (eight noise calls per
// cube, as it once was) and the column's meshes made by the plain dense mesher.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "DenseMesher.h"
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
#include "worldgen/NoiseLerp.h"
#include "worldgen/WorldGenerator.h"

namespace {

void BM_WholeColumn(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    // The seeds are put into the scoped prefs before LoadOrCreateSeeds reads them, so that runs
    // can be compared on the same terrain.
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
        // GenerateLayer does the work in the loop condition and ends the loop by returning false;
        // the number of layers is not fixed here.
        for (int cy = 0; terrain->GenerateLayer(0, cy, 0); ++cy) {}
        // The order matters: the column is entered as built before Scatter gets the ColumnMap, the
        // light needs the finished terrain, and the meshes come last so that they see blocks,
        // plants and light.
        columns.SetBuilt(0, 0);
        ChunkSunLightComputer::ComputeRays(*map, 0, 0);
        ChunkSunLightComputer::Scatter(*map, columns, 0, 0);
        terrain->GeneratePlants(0, 0);
        chunks = 0;
        for (int cy = map->GetChunks().GetMinY(); cy < map->GetChunks().GetMaxY(); ++cy) {
            // A layer in the range may have no chunk; such layers are neither meshed nor counted.
            if (Chunk* chunk = map->GetChunk({0, cy, 0})) {
                benchmark::DoNotOptimize(ChunkBuilder::BuildChunk(nullptr, *chunk));
                ++chunks;
            }
        }

        state.PauseTiming();
        // Freeing the map is kept off the clock, like making it.
        map.reset();
        state.ResumeTiming();
    }
    state.counters["chunks"] = chunks;
}

// One column, made phase by phase; each phase can be timed alone.
struct Column {
    // Must stay declared before `terrain`, which is constructed from *map and, with members
    // destroyed in reverse, goes away before it.
    std::unique_ptr<Map> map;
    std::unique_ptr<TerrainGenerator> terrain;
    ColumnMap columns;

    explicit Column(WorldBlocks& blocks)
        : map(std::make_unique<Map>(&blocks.blockSet)),
          terrain(std::make_unique<TerrainGenerator>(*map, WorldSave::LoadOrCreateSeeds())) {}
    // The phases build on each other and have to be called as Terrain, Light, Plants, Meshes, the
    // order BM_WholeColumn uses.
    void Terrain() {
        terrain->PrepareColumn(0, 0);
        for (int cy = 0; terrain->GenerateLayer(0, cy, 0); ++cy) {}
    }
    void Light() {
        columns.SetBuilt(0, 0);
        ChunkSunLightComputer::ComputeRays(*map, 0, 0);
        ChunkSunLightComputer::Scatter(*map, columns, 0, 0);
    }
    void Plants() { terrain->GeneratePlants(0, 0); }
    // Calls `build` on the column's existing chunks from the bottom up. The result goes to
    // DoNotOptimize so that the compiler cannot drop the meshing.
    template <class Build>
    int Meshes(Build build) {
        int chunks = 0;
        for (int cy = map->GetChunks().GetMinY(); cy < map->GetChunks().GetMaxY(); ++cy)
            if (Chunk* chunk = map->GetChunk({0, cy, 0})) {
                benchmark::DoNotOptimize(build(*chunk));
                ++chunks;
            }
        return chunks;
    }
};

// The column made whole each iteration with each phase timed on its own clock and reported as a
// counter (microseconds per column); the plain mesher's meshes of the same chunks beside them.
void BM_ColumnByPhase(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    FixSeeds(*prefs);
    WorldBlocks blocks;
    DenseMesher dense;
    {   // the plain mesher must give the column the very meshes BuildChunk gives
        Column column(blocks);
        column.Terrain();
        column.Light();
        column.Plants();
        bool same = true;
        column.Meshes([&](const Chunk& chunk) {
            auto built = ChunkBuilder::BuildChunk(nullptr, chunk);
            auto plain = dense.Build(nullptr, chunk);
            // Both meshers may give no mesh for a chunk, which counts as equal; one giving a mesh
            // and the other none does not. The contents are compared only when both exist.
            same = same && !built == !plain && (!built || SameMesh(*built, *plain));
            // Only the pointer's value is used, by DoNotOptimize. The mesh itself is freed when
            // the lambda returns, so the pointer must not be followed.
            return built.get();
        });
        if (!same) return state.SkipWithError("the plain mesher's meshes differ from BuildChunk's");
    }
    using Clock = std::chrono::steady_clock;
    double terrain = 0, light = 0, plants = 0, meshes = 0, denseMeshes = 0;
    // Adds the time of `work` to a running total from its own clock, which PauseTiming does not
    // stop.
    auto timed = [](double& total, auto&& work) {
        const auto start = Clock::now();
        work();
        total += std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto column = std::make_unique<Column>(blocks);
        state.ResumeTiming();
        timed(terrain, [&] { column->Terrain(); });
        timed(light, [&] { column->Light(); });
        timed(plants, [&] { column->Plants(); });
        timed(meshes, [&] { column->Meshes([](const Chunk& chunk) { return ChunkBuilder::BuildChunk(nullptr, chunk).get(); }); });
        state.PauseTiming();
        // Runs while the benchmark is paused, so the reported time holds just the column's own
        // phases, while `timed` still measures the plain mesher.
        timed(denseMeshes, [&] { column->Meshes([&](const Chunk& chunk) { return dense.Build(nullptr, chunk).get(); }); });
        column.reset();
        state.ResumeTiming();
    }
    // The totals are sums over all iterations; dividing by their number gives microseconds for one
    // column.
    const double n = static_cast<double>(state.iterations());
    state.counters["terrain_us"] = terrain / n;
    state.counters["light_us"] = light / n;
    state.counters["plants_us"] = plants / n;
    state.counters["meshes_us"] = meshes / n;
    state.counters["plain_meshes_us"] = denseMeshes / n;
}

// The 3D windows of one column's layers (three a layer) as the terrain makes them, and the same
// windows made cube by cube, checked equal first.
void PerCubeWindow(const PerlinNoise3D& noise, Vector3i offset, std::array<float, 18 * 18 * 18>& map) {
    // The window is cut into cubes of `step` cells. Noise is taken at the eight corners of a cube
    // and blended in between, so corners shared by neighbouring cubes are computed again for each.
    constexpr int step = NoiseArray3D::step, SIZE = NoiseArray3D::SIZE;
    for (int gx = 0; gx < SIZE; gx += step)
        for (int gy = 0; gy < SIZE; gy += step)
            for (int gz = 0; gz < SIZE; gz += step) {
                const Vector3i a = offset + Vector3i(gx, gy, gz);
                const Vector3i b = a + Vector3i(step, step, step);
                const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y), az = static_cast<float>(a.z);
                const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y), bz = static_cast<float>(b.z);
                // The digits give the corner along x, y and z, 0 for the near side and 1 for the
                // far side: n100 is at bx, ay, az.
                const float n000 = noise.Noise(ax, ay, az), n100 = noise.Noise(bx, ay, az);
                const float n010 = noise.Noise(ax, by, az), n110 = noise.Noise(bx, by, az);
                const float n001 = noise.Noise(ax, ay, bz), n101 = noise.Noise(bx, ay, bz);
                const float n011 = noise.Noise(ax, by, bz), n111 = noise.Noise(bx, by, bz);
                // The second condition cuts off the last cube where it sticks out of the window;
                // its far corners may lie outside.
                for (int i = 0; i < step && gx + i < SIZE; ++i) {
                    // The fraction runs from 0 to (step - 1) / step. It never reaches 1, as that
                    // point is the start of the next cube.
                    const float ti = static_cast<float>(i) / step;
                    const float l0 = NoiseLerp(n000, n100, ti), l1 = NoiseLerp(n010, n110, ti);
                    const float l2 = NoiseLerp(n001, n101, ti), l3 = NoiseLerp(n011, n111, ti);
                    for (int j = 0; j < step && gy + j < SIZE; ++j) {
                        const float tj = static_cast<float>(j) / step;
                        // Blending goes along x, then y, then z. Another order could change the
                        // last bits of a float, and the check in BM_ColumnNoise3D compares bytes.
                        const float near = NoiseLerp(l0, l1, tj), far = NoiseLerp(l2, l3, tj);
                        for (int k = 0; k < step && gz + k < SIZE; ++k)
                            map[static_cast<std::size_t>((gx + i) * SIZE * SIZE + (gy + j) * SIZE + gz + k)] =
                                NoiseLerp(near, far, static_cast<float>(k) / step);
                    }
                }
            }
}

void BM_ColumnNoise3D(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    FixSeeds(*prefs);
    const WorldSeeds seeds = WorldSave::LoadOrCreateSeeds();
    NoiseArray3D windows[] = {{1.0f / 30.0f, seeds.rand_coef}, {0.025f, seeds.rand_coef}, {1.0f / 30.0f, seeds.rand_coef}};
    const bool perCube = state.range(0) == 1;
    static std::array<float, 18 * 18 * 18> plain;
    // Three windows in each of five layers, 15 comparisons, all before the clock starts. One
    // differing bit ends the benchmark with an error, so the two timings are for equal output.
    for (NoiseArray3D& w : windows)
        for (int cy = 0; cy < 5; ++cy) {
            w.GenerateNoise({0, cy * 16, 0});
            PerCubeWindow(w.noise, {0, cy * 16, 0}, plain);
            if (std::memcmp(plain.data(), w.map.data(), sizeof plain) != 0)
                return state.SkipWithError("the windows differ");
        }
    for (auto _ : state)
        for (int cy = 0; cy < 5; ++cy)
            for (NoiseArray3D& w : windows) {
                if (perCube) PerCubeWindow(w.noise, {0, cy * 16, 0}, plain);
                else w.GenerateNoise({0, cy * 16, 0});
                // Makes the compiler treat the written window as read; nothing else in the loop
                // reads it, so the work could otherwise be dropped.
                benchmark::ClobberMemory();
            }
}

void BM_LoadingPhaseSize5(benchmark::State& state) {
    engine::ScopedCurrentPrefs prefs;
    WorldBlocks blocks;
    engine::Random::Seed(5);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Scene, clock and game state are global and outlive an iteration, so they are put back
        // first for the next world to start fresh.
        engine::Time::Reset();
        engine::SceneLoader::Reset();
        SceneState::Reset();
        // Has to come before the seeds and the start size are written, as it would wipe them.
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
        // Stops when loading ends or after 10000 frames, 100 seconds of game time at 0.01 a frame,
        // so a world that never finishes cannot hang the run. load_end is static: still true from
        // the last world, it would end the loop at 0 frames.
        for (frames = 0; !WorldGenerator::load_end && frames < 10000; ++frames) loop.Frame(0.01f);

        state.PauseTiming();
        // The world is torn down off the clock, while `blocks`, whose block set the Map was given
        // by pointer, is still alive.
        engine::SceneLoader::Reset();
        state.ResumeTiming();
    }
    // `frames` starts again at 0 for each world, so this is the count of the last one, not a sum;
    // 10000 means the limit was reached.
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(BM_WholeColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnByPhase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnNoise3D)->ArgName("per_cube")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadingPhaseSize5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
