// The cost of one frame of the loop over 1000 components that do nothing: the floor under every
// scene's OnFrame dispatch. The second figure adds a routine waiting on each component.
#include <benchmark/benchmark.h>

#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"

namespace {

struct Idle : engine::Component {
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

struct Waiting : Idle {
    void OnFirstFrame() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        for (;;) co_await engine::WaitSeconds{20};
    }
};

template <class T>
void BuildScene(int components) {
    engine::SceneLoader::Reset();
    engine::Time::Reset();
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    for (int i = 0; i < components; ++i) scene.CreateObject("idle").Add<T>();
}

template <class T>
void BM_EmptyFrame(benchmark::State& state) {
    BuildScene<T>(static_cast<int>(state.range(0)));
    engine::Loop loop;
    loop.Frame(0.01f);   // every OnFirstFrame out of the way
    for (auto _ : state) loop.Frame(0.01f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::SceneLoader::Reset();
}

}  // namespace

BENCHMARK_TEMPLATE(BM_EmptyFrame, Idle)->Arg(1000);
BENCHMARK_TEMPLATE(BM_EmptyFrame, Waiting)->Arg(1000);

BENCHMARK_MAIN();
