// The game scene offscreen at 1280 x 720 with the default view distance (80) in a world of the
// first size (3) after loading: a whole frame (updates, cameras, GUI) with its draw calls, and the
// upload of one of the world's own chunk meshes to the GPU. Skips where no OpenGL context exists.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "e2e/OffscreenGame.h"
#include "engine/render/MeshHolder.h"
#include "meshing/ChunkBuilder.h"
#include "meshing/ChunkRenderer.h"
#include "movement/CharacterCollider.h"

namespace {

// One loaded world for every benchmark of the program: loading it is the slow part.
OffscreenGame* LoadedWorld() {
    static std::unique_ptr<OffscreenGame> game = [] {
        auto made = std::make_unique<OffscreenGame>(1280, 720);
        if (!made->ready()) return std::unique_ptr<OffscreenGame>();
        made->store().SetInt("StartSize", 3);
        made->Launch();
        if (!made->RunUntilLoaded(20000, 10, false)) return std::unique_ptr<OffscreenGame>();
        // The player comes down from high above the origin; stand on the ground to look around.
        const auto& body = *made->object(ModelsScene::kPlayer).Get<CharacterCollider>();
        for (int i = 0; i < 2000 && !body.IsGrounded(); ++i) made->Frame();
        return made;
    }();
    return game.get();
}

// The biggest mesh among the world's chunks: a surface chunk full of faces.
std::shared_ptr<engine::Mesh> BiggestChunkMesh(OffscreenGame& game) {
    std::shared_ptr<engine::Mesh> biggest;
    game.scene().ForEachActive<ChunkRenderer>([&](ChunkRenderer& renderer) {
        const auto& mesh = renderer.filter ? renderer.filter->mesh : nullptr;
        if (mesh && (!biggest || mesh->vertexCount() > biggest->vertexCount())) biggest = mesh;
    });
    return biggest;
}

std::shared_ptr<engine::Mesh> CopyOf(const engine::Mesh& mesh) {
    auto copy = std::make_shared<engine::Mesh>();
    engine::Mesh::Streams out = copy->Refill();
    out.vertices = mesh.packedVertices();
    out.colors = mesh.packedColors();
    for (int i = 0; i < mesh.subMeshCount(); ++i) out.submeshes.push_back(mesh.GetTriangles(i));
    for (int i = 0; i < mesh.subMeshCount() && mesh.Facings(i); ++i) out.facings.push_back(*mesh.Facings(i));
    copy->Refilled(mesh.bounds());
    return copy;
}

void BM_SceneFrame(benchmark::State& state) {
    OffscreenGame* game = LoadedWorld();
    if (!game) return state.SkipWithError("no OpenGL 3.3 context on this machine, or the world did not load");
    for (auto _ : state) {
        game->Frame();
        glFinish();   // the frame is done when the GPU has drawn it
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = game->renderer().drawCallsLastFrame();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UploadWorldChunkMesh(benchmark::State& state) {
    OffscreenGame* game = LoadedWorld();
    if (!game) return state.SkipWithError("no OpenGL 3.3 context on this machine, or the world did not load");
    const std::shared_ptr<engine::Mesh> source = BiggestChunkMesh(*game);
    if (!source) return state.SkipWithError("the world has no chunk mesh");
    engine::GLResources& resources = game->renderer().resources();
    for (auto _ : state) {
        state.PauseTiming();
        auto mesh = CopyOf(*source);   // a mesh the GPU has not seen
        state.ResumeTiming();
        benchmark::DoNotOptimize(resources.Prepare(mesh));
        glFinish();
        state.PauseTiming();
        mesh.reset();
        resources.Collect();
        state.ResumeTiming();
    }
    state.counters["vertices"] = static_cast<double>(source->vertexCount());
}
BENCHMARK(BM_UploadWorldChunkMesh)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The chunk with the most faces of the world, for the rebuild figures.
ChunkRenderer* BiggestChunk(OffscreenGame& game) {
    ChunkRenderer* biggest = nullptr;
    std::size_t most = 0;
    game.scene().ForEachActive<ChunkRenderer>([&](ChunkRenderer& renderer) {
        const auto& mesh = renderer.filter ? renderer.filter->mesh : nullptr;
        if (mesh && mesh->vertexCount() > most) {
            most = mesh->vertexCount();
            biggest = &renderer;
        }
    });
    return biggest;
}

// A chunk's mesh built and handed over to a new engine mesh, nothing sent to the GPU: the build
// alone, what the rebuild below is held against.
void BM_ChunkBuildAlone(benchmark::State& state) {
    OffscreenGame* game = LoadedWorld();
    if (!game) return state.SkipWithError("no OpenGL 3.3 context on this machine, or the world did not load");
    ChunkRenderer* renderer = BiggestChunk(*game);
    if (!renderer) return state.SkipWithError("the world has no chunk mesh");
    for (auto _ : state) benchmark::DoNotOptimize(ChunkBuilder::BuildChunk(nullptr, *renderer->chunk));
}
BENCHMARK(BM_ChunkBuildAlone)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a chunk's rebuild costs in the game: the build into the mesh it already has, and the upload
// of that mesh to the GPU, finished.
void BM_ChunkRebuildAndUpload(benchmark::State& state) {
    OffscreenGame* game = LoadedWorld();
    if (!game) return state.SkipWithError("no OpenGL 3.3 context on this machine, or the world did not load");
    ChunkRenderer* renderer = BiggestChunk(*game);
    if (!renderer) return state.SkipWithError("the world has no chunk mesh");
    engine::GLResources& resources = game->renderer().resources();
    for (auto _ : state) {
        renderer->filter->mesh = ChunkBuilder::BuildChunk(renderer->filter->mesh, *renderer->chunk);
        benchmark::DoNotOptimize(resources.Prepare(renderer->filter->mesh));
        glFinish();
    }
    state.counters["vertices"] = static_cast<double>(renderer->filter->mesh->vertexCount());
}
BENCHMARK(BM_ChunkRebuildAndUpload)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
