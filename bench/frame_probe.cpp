// What one frame of the game costs on this machine: the game scene offscreen at 1280 x 720, a
// world of size 3 with its land built out to the view distance (80 and 200), the player standing
// on the ground. Each iteration is one whole frame, waited for until the GPU (a software
// rasteriser here, whose threads do the pixel work) has drawn it. Reported as medians per frame:
// the CPU of the whole process (every rasteriser thread included) and of the main thread alone,
// and the same with the sky left out (the camera clears to a flat colour instead), whose
// difference is the sky's share of the frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

#include "e2e/OffscreenGame.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "worldgen/WorldGenerator.h"

namespace {

double Milliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Frames for the land to reach the view distance (building with most of each frame meanwhile),
// then for the spawner to fill the world.
constexpr int kMostBuildingFrames = 20000;
constexpr int kSettleFrames = 120;

void BuildOutToTheViewDistance(OffscreenGame& game) {
    WorldGenerator& generator = *game.object(ModelsScene::kWorld).Get<WorldGenerator>();
    const double share = generator.playShare;
    generator.playShare = 0.25;
    for (int i = 0; i < kMostBuildingFrames && generator.NearestMissingColumn(); ++i) game.Frame();
    generator.playShare = share;
    for (int i = 0; i < kSettleFrames; ++i) game.Frame();
}

// One world at a time, kept for the benchmarks of the same view distance; let go before exit,
// while the engine's own statics still live.
std::map<int, std::unique_ptr<OffscreenGame>> worlds;

OffscreenGame* WorldAt(int viewDistance) {
    auto found = worlds.find(viewDistance);
    if (found != worlds.end()) return found->second.get();
    worlds.clear();
    auto made = std::make_unique<OffscreenGame>(1280, 720);
    if (made->ready()) {
        made->store().SetInt("StartSize", 3);
        made->store().SetInt("PlayerFar", viewDistance);
        made->Launch();
        if (made->RunUntilLoaded(20000, 10, false)) {
            BuildOutToTheViewDistance(*made);
        } else {
            made.reset();
        }
    } else {
        made.reset();
    }
    return (worlds[viewDistance] = std::move(made)).get();
}

void BM_GameFrame(benchmark::State& state) {
    const int viewDistance = static_cast<int>(state.range(0));
    const bool sky = state.range(1) != 0;
    OffscreenGame* game = WorldAt(viewDistance);
    if (!game) return state.SkipWithError("no OpenGL 3.3 context on this machine, or the world did not load");
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return state.SkipWithError("the game scene has no main camera");
    camera->clearFlags = sky ? engine::CameraClear::Sky : engine::CameraClear::SolidColor;
    camera->backgroundColor = engine::RenderSettings::skyColor;
    std::vector<double> process, main;
    for (auto _ : state) {
        const double p0 = Milliseconds(CLOCK_PROCESS_CPUTIME_ID), m0 = Milliseconds(CLOCK_THREAD_CPUTIME_ID);
        game->Frame();
        glFinish();   // the frame is done when the rasteriser has drawn it
        process.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - p0);
        main.push_back(Milliseconds(CLOCK_THREAD_CPUTIME_ID) - m0);
    }
    camera->clearFlags = engine::CameraClear::Sky;
    state.counters["process_ms"] = Median(process);
    state.counters["main_ms"] = Median(main);
    state.counters["draw_calls"] = game->renderer().drawCallsLastFrame();
    state.counters["triangles"] = game->renderer().trianglesLastFrame();
    state.counters["hidden"] = game->renderer().hiddenLastFrame();
    state.counters["boxes"] = game->renderer().boxesTestedLastFrame();
}
// Arguments: view distance, sky drawn (1) or a flat clear (0).
BENCHMARK(BM_GameFrame)
    ->Args({80, 1})->Args({80, 0})->Args({200, 1})->Args({200, 0})
    ->MinTime(4.0)   // a hundred frames or so: the medians of a loaded machine
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    worlds.clear();
    return 0;
}
