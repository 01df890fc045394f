// The world builder in the whole game scene, offscreen at 1280 x 720 with a new world of the first
// size (3):
// - the frames and the seconds from the start of the game scene to the world shown with the player
//   standing, with the building's share of each frame, and with one building step a frame as the
//   floor it is compared with (every wait a frame, as the building always did);
// - the resident set along a walk of 5,000 blocks at view distance 200 (the player carried on a
//   column at a time, the land built out to the view distance before each next one; not drawn, so
//   the figure is the game's own memory), every 500 blocks.
// Skips where no OpenGL context exists.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "e2e/OffscreenGame.h"
#include "movement/CharacterMotor.h"
#include "worldgen/WorldGenerator.h"

namespace {

// The sanitizer build's smoke run walks a few columns only.
#ifdef NDEBUG
constexpr int kWalk = 5000, kRepetitions = 5;
#else
constexpr int kWalk = 160, kRepetitions = 1;
#endif

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

WorldGenerator& Generator(OffscreenGame& game) { return *game.object(ModelsScene::kWorld).Get<WorldGenerator>(); }

bool Standing(OffscreenGame& game) {
    const auto* motor = game.object(ModelsScene::kPlayer).Get<CharacterMotor>();
    return SceneState::current.load_end && motor && motor->IsGrounded();
}

void WorldShown(benchmark::State& state, bool stepAFrame) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<OffscreenGame>(1280, 720);
        if (!game->ready()) return state.SkipWithError("no OpenGL 3.3 context on this machine");
        game->store().SetInt("StartSize", 3);
        state.ResumeTiming();
        game->Launch();
        if (stepAFrame) Generator(*game).loadingShare = Generator(*game).playShare = 0;
        for (frames = 0; frames < 20000 && !Standing(*game); ++frames) game->Frame();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

void BM_WorldShown(benchmark::State& state) { WorldShown(state, false); }
void BM_WorldShown_StepAFrameFloor(benchmark::State& state) { WorldShown(state, true); }

void BM_WalkResidentSet(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<OffscreenGame>(1280, 720);
        if (!game->ready()) return state.SkipWithError("no OpenGL 3.3 context on this machine");
        game->store().SetInt("StartSize", 3);
        game->store().SetInt("PlayerFar", 200);
        game->Launch();
        if (!game->RunUntilLoaded(20000, 1, false)) return state.SkipWithError("the world did not load");
        WorldGenerator& generator = Generator(*game);
        engine::SceneObject& player = game->object(ModelsScene::kPlayer);
        auto buildAround = [&] {
            for (int i = 0; i < 100000 && (generator.NearestMissingColumn() || generator.building); ++i)
                game->FrameUndrawn();
        };
        buildAround();
        double highest = 0, at1000 = 0, last = 0;
        int nextReport = 0;
        for (int blocks = 0; blocks <= kWalk; blocks += 16) {
            player.transform().SetPosition({static_cast<float>(blocks), 100.0f, 0.0f});
            buildAround();
            if (blocks >= nextReport || blocks + 16 > kWalk) {
                nextReport += 500;
                last = ResidentMegabytes();
                highest = std::max(highest, last);
                if (blocks >= 1000 && at1000 == 0) at1000 = last;
                std::printf("walk at view distance 200: %5d blocks, resident %.0f MB\n", blocks, last);
            }
        }
        state.counters["highest_MB"] = highest;
        state.counters["at_1000_MB"] = at1000;
        state.counters["at_5000_MB"] = last;
    }
}

}  // namespace

BENCHMARK(BM_WorldShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kRepetitions);
BENCHMARK(BM_WorldShown_StepAFrameFloor)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_WalkResidentSet)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
