// Chunk meshing: a full build and a light-only pass of three chunks (generated surface with grass
// and a tree, a chunk full of stone, a 3D checkerboard where every block shows six faces). The
// baseline is a plain mesher of our own (BM_DenseMesher below) that copies the chunk and its
// border into flat arrays, culls faces and reads four samples per corner, and gives the very same
// mesh, checked bit for bit before timing: the ratio of BuildChunk to it is what we watch, and the
// light-only pass against the full build. Writing the quads alone (BM_QuadFloor) is only a floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "DenseMesher.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Mesh.h"
#include "meshing/ChunkBuilder.h"
#include "meshing/CubeBuilder.h"
#include "meshing/CactusBuilder.h"
#include "meshing/CrossBuilder.h"
#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Map.h"
#include "state/WorldSave.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/TreeGenerator.h"
#include "worldgen/WorldBlocks.h"

namespace {

enum Scene { Surface = 0, Stone = 1, Checkerboard = 2 };

struct Fixture {
    engine::ScopedCurrentPrefs prefs;
    bool seeded = (FixSeeds(*prefs), true);
    WorldBlocks blocks;
    Map map{&blocks.blockSet};
    ColumnMap columns;
    Chunk* chunk = nullptr;

    explicit Fixture(Scene scene) {
        if (scene == Surface) MakeSurface();
        if (scene == Stone) Fill([](int, int, int) { return true; });
        if (scene == Checkerboard) Fill([](int x, int y, int z) { return (x + y + z) % 2 == 0; });
    }

    template <class Pick>
    void Fill(Pick pick) {
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    if (pick(x, y, z)) map.SetBlock(blocks.Type("Stone"), x, 16 + y, z);
        chunk = map.GetChunk({0, 1, 0});
    }

    // The generated column (0, 0) with its light, grass and a tree on the centre's top block;
    // the chunk holding that top block.
    void MakeSurface() {
        TerrainGenerator terrain(map, WorldSave::LoadOrCreateSeeds());
        for (int cx = -1; cx <= 1; ++cx)
            for (int cz = -1; cz <= 1; ++cz) {
                terrain.PrepareColumn(cx, cz);
                for (int cy = 0; terrain.GenerateLayer(cx, cy, cz); ++cy) {}
            }
        const int top = map.GetMaxY(8, 8);
        TreeGenerator(map, blocks.Type("Wood0"), blocks.Type("Leaves")).GenerateTree(8, top + 1, 8);
        columns.SetBuilt(0, 0);
        ChunkSunLightComputer::ComputeRays(map, 0, 0);
        ChunkSunLightComputer::Scatter(map, columns, 0, 0);
        terrain.GeneratePlants(0, 0);
        chunk = map.GetChunk(Chunk::ToChunkPosition(8, top, 8));
    }
};

std::size_t FacesOf(const Chunk& chunk) {
    ChunkBuilder::Build(chunk, false);
    return ChunkBuilder::meshData.vertices.size() / 4;
}

void BM_BuildChunk(benchmark::State& state) {
    Fixture world(static_cast<Scene>(state.range(0)));
    auto mesh = std::make_shared<engine::Mesh>();
    const std::size_t faces = FacesOf(*world.chunk);
    for (auto _ : state) {
        mesh = ChunkBuilder::BuildChunk(mesh, *world.chunk);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * faces));
    state.counters["faces"] = static_cast<double>(faces);
}

void BM_BuildChunkLighting(benchmark::State& state) {
    Fixture world(static_cast<Scene>(state.range(0)));
    auto mesh = ChunkBuilder::BuildChunk(nullptr, *world.chunk);
    const std::uint64_t geometry = ChunkBuilder::meshData.geometry;
    const std::size_t faces = mesh->vertexCount() / 4;
    for (auto _ : state) benchmark::DoNotOptimize(ChunkBuilder::BuildChunkLighting(*mesh, *world.chunk, geometry));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * faces));
    state.counters["faces"] = static_cast<double>(faces);
}

void BM_DenseMesher(benchmark::State& state) {
    Fixture world(static_cast<Scene>(state.range(0)));
    DenseMesher dense;
    const auto built = ChunkBuilder::BuildChunk(nullptr, *world.chunk);
    auto mesh = dense.Build(nullptr, *world.chunk);
    if (!built || !mesh || !SameMesh(*built, *mesh))
        return state.SkipWithError("the plain mesher's mesh differs from BuildChunk's");
    const std::size_t faces = mesh->vertexCount() / 4;
    for (auto _ : state) {
        mesh = dense.Build(mesh, *world.chunk);
        benchmark::DoNotOptimize(mesh.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * faces));
    state.counters["faces"] = static_cast<double>(faces);
}

// The same quads with nothing to decide: packed vertices, light words and six indices each.
void BM_QuadFloor(benchmark::State& state) {
    const std::size_t faces = FacesOf(*Fixture(static_cast<Scene>(state.range(0))).chunk);
    std::vector<engine::PackedVertex> vertices(faces * 4);
    std::vector<std::uint32_t> colors(faces * 4);
    std::vector<int> indices(faces * 6);
    const std::uint32_t up = engine::VertexPacking::Normal({0, 1, 0});
    for (auto _ : state) {
        for (std::size_t f = 0; f < faces; ++f) {
            const float p = static_cast<float>(f);
            for (std::size_t c = 0; c < 4; ++c) {
                vertices[f * 4 + c] = {{p, p + 0.5f, p - 0.5f}, up, {0.25f, 0.5f}};
                colors[f * 4 + c] = 0xffffffffu;
            }
            const int s = static_cast<int>(f * 4);
            const int quad[6] = {s + 2, s + 1, s, s + 3, s + 2, s};
            for (std::size_t i = 0; i < 6; ++i) indices[f * 6 + i] = quad[i];
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * faces));
    state.counters["faces"] = static_cast<double>(faces);
}

}  // namespace

BENCHMARK(BM_BuildChunk)->ArgName("scene")->Arg(Surface)->Arg(Stone)->Arg(Checkerboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildChunkLighting)->ArgName("scene")->Arg(Surface)->Arg(Stone)->Arg(Checkerboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseMesher)->ArgName("scene")->Arg(Surface)->Arg(Stone)->Arg(Checkerboard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuadFloor)->ArgName("scene")->Arg(Surface)->Arg(Stone)->Arg(Checkerboard)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
