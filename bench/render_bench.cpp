// Drawing costs offscreen: uploading one chunk-sized mesh (4000 quads) to the GPU, a light-only
// refresh of its colours, and a whole frame of many such meshes. Skips with a message where no
// OpenGL context can be made.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Screen.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

using namespace engine;

namespace {

constexpr int kQuads = 4000;

// Fills layers of 16 x 16 cells, x first, then z, then y: quad 300 stands at x = 12, y = 1, z = 2.
// The mesh has 16000 vertices and 24000 indices.
std::shared_ptr<Mesh> ChunkSizedMesh() {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (int q = 0; q < kQuads; ++q) {
        const Vector3 base{static_cast<float>(q % 16), static_cast<float>(q / 256), static_cast<float>((q / 16) % 16)};
        const int start = static_cast<int>(vertices.size());
        for (Vector3 c : {Vector3{0.5f, -0.5f, -0.5f}, Vector3{0.5f, 0.5f, -0.5f},
                          Vector3{-0.5f, 0.5f, -0.5f}, Vector3{-0.5f, -0.5f, -0.5f}}) {
            vertices.push_back(base + c);
            normals.push_back({0, 0, -1});
            uv.push_back({0, 0});
            colors.push_back({1, 1, 1, 1});
        }
        // The two triangles share corners 0 and 2. Adding `start` points them at this quad's own
        // four vertices, so quad 1 gives 6, 5, 4, 7, 6, 4.
        for (int i : {2, 1, 0, 3, 2, 0}) triangles.push_back(start + i);
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

struct Gpu {
    // The context must stay declared before the renderer: the renderer's initialiser tests it, and
    // members are destroyed in reverse order, so the renderer goes first. Without a context the
    // renderer is null too, which is the one thing the benchmarks check.
    std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(1280, 720);
    std::unique_ptr<GLRenderer> renderer = context ? GLRenderer::Create() : nullptr;
};

Gpu& SharedGpu() {
    static Gpu gpu;
    return gpu;
}

void BM_UploadChunkMesh(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.renderer) return state.SkipWithError("no OpenGL 3.3 context on this machine");
    auto mesh = ChunkSizedMesh();
    for (auto _ : state) {
        mesh->SetVertices(std::vector<Vector3>(mesh->vertices()));   // a rebuilt chunk
        gpu.renderer->resources().Prepare(mesh);
        // GL calls may return before the GPU has done the work; waiting here puts the upload
        // itself inside the measured time.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_UploadChunkMesh)->Unit(benchmark::kMicrosecond);

void BM_UploadChunkColoursOnly(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.renderer) return state.SkipWithError("no OpenGL 3.3 context on this machine");
    auto mesh = ChunkSizedMesh();
    const std::vector<Color> colors = mesh->colors();
    // The whole mesh goes up once before the clock starts, so that inside the loop only the
    // colours have been set anew.
    gpu.renderer->resources().Prepare(mesh);
    for (auto _ : state) {
        mesh->SetColors(colors);
        gpu.renderer->resources().Prepare(mesh);
        glFinish();
    }
}
BENCHMARK(BM_UploadChunkColoursOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameOfChunks(benchmark::State& state) {
    Gpu& gpu = SharedGpu();
    if (!gpu.renderer) return state.SkipWithError("no OpenGL 3.3 context on this machine");
    Screen::width = 1280;
    Screen::height = 720;
    Scene scene;
    SceneObject& eye = scene.CreateObject("eye");
    eye.transform().SetPosition({0, 40, -40});
    eye.transform().SetAngles({30, 0, 0});
    eye.Add<Camera>().farClipPlane = 200;
    auto mesh = ChunkSizedMesh();
    auto material = std::make_shared<Material>(ShaderKind::Block);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject& chunk = scene.CreateObject("chunk");
        // Rows of eight chunks, 16 apart, with x from -64 to 48: chunk 11 stands at x = -16, z =
        // 16. With 64 chunks the last row is at z = 112.
        chunk.transform().SetPosition({static_cast<float>((i % 8) * 16 - 64), 0, static_cast<float>((i / 8) * 16)});
        chunk.Add<MeshHolder>(mesh);
        // All chunks share one mesh and one material. The drawer gets a raw pointer, so the local
        // shared_ptr has to keep the material alive while frames are drawn.
        chunk.Add<MeshDrawer>(std::vector<const Material*>{material.get()});
    }
    for (auto _ : state) {
        gpu.renderer->DrawScene(scene, 1280, 720);
        glFinish();
    }
    state.counters["draws"] = gpu.renderer->drawCallsLastFrame();
}
BENCHMARK(BM_FrameOfChunks)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
