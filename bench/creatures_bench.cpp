// The creatures' share of a frame and of loading: one frame of a scene with 20 wandering creatures
// of the game's own templates (behaviour, motors, block collision, trigger volumes, visibility;
// nothing drawn), the making of one species' model, and the rendering of one portrait
// (skipped where no OpenGL context exists).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/CreatureModel.h"
#include "content/CreatureTemplates.h"
#include "creatures/AnimalAI.h"
#include "creatures/SpawnController.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/RenderHooks.h"
#include "movement/CharacterCollider.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

namespace {

constexpr int kCreatures = 20;
constexpr int kHalf = 80;

struct Meadow {
    engine::ScopedCurrentPrefs prefs;
    Cube stone{"Stone"};
    BlockSet blockSet;
    Map* map = nullptr;
    engine::PhysicsWorld physics;
    engine::RenderHooks visibility;   // headless: visibility only
    engine::Loop loop;
    std::vector<engine::Ref<AnimalAI>> creatures;

    Meadow() {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::Random::Seed(3);
        SceneState::Reset();
        blockSet.Add(&stone);
        blockSet.OnActivated();
        loop.AddHooks(physics);
        loop.AddHooks(visibility);
        engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        map = &scene.CreateObject("World").Add<Map>(&blockSet);
        for (int x = -kHalf; x <= kHalf; ++x)
            for (int z = -kHalf; z <= kHalf; ++z) map->SetBlock(&stone, x, 60, z);
        engine::SceneObject& player = scene.CreateObject("Player");
        player.tag = "Player";
        player.transform().SetPosition({0.0f, 60.5f, 0.0f});
        auto& body = player.Add<engine::CapsuleCollider>();
        body.trigger = true;
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0.0f, 0.9f, 0.0f};
        // Seen from above all the time, so none of them leaves for want of being looked at.
        engine::SceneObject& eye = scene.CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 160.0f, 0.0f});
        eye.transform().LookAt({0.0f, 60.0f, 0.001f});
        eye.Add<engine::Camera>().fieldOfView = 90.0f;
        for (int i = 0; i < kCreatures; ++i) {
            engine::SceneObject& c = scene.Create(CreatureTemplates::Wild(i * 3), {0, 61, 0}, engine::Maths::Identity());
            c.Get<CharacterCollider>()->map = map;
            c.Get<AnimalAI>()->player = &player.transform();
            creatures.emplace_back(c.Get<AnimalAI>());
        }
        Gather();
        loop.RunFrames(10, 1.0f / 60.0f);
    }
    ~Meadow() { engine::SceneLoader::Reset(); }

    // Back into a ring around the player: some inside its range, most wandering.
    void Gather() {
        for (int i = 0; i < kCreatures; ++i)
            if (AnimalAI* c = creatures[static_cast<std::size_t>(i)].get()) {
                const float a = static_cast<float>(i) * 0.314f;
                const float r = 3.0f + static_cast<float>(i % 5) * 4.0f;
                c->transform().SetPosition({r * std::cos(a), 61.0f, r * std::sin(a)});
            }
    }
    int alive() const {
        int n = 0;
        for (const auto& c : creatures) n += c.get() != nullptr;
        return n;
    }
};

void BM_FrameWith20WanderingCreatures(benchmark::State& state) {
    Meadow meadow;
    int frames = 0;
    for (auto _ : state) {
        meadow.loop.Frame(1.0f / 60.0f);
        if (++frames % 900 == 0) {   // every 15 s of game time, before any reaches the edge
            state.PauseTiming();
            meadow.Gather();
            state.ResumeTiming();
        }
    }
    state.counters["creatures"] = meadow.alive();
    if (meadow.alive() != kCreatures) state.SkipWithError("creatures were lost during the run");
}
BENCHMARK(BM_FrameWith20WanderingCreatures)->Unit(benchmark::kMicrosecond);

void BM_BuildCreatureModel(benchmark::State& state) {
    int species = 0;
    for (auto _ : state) {
        auto model = CreatureModel::Make(species);
        benchmark::DoNotOptimize(model);
        species = (species + 1) % Species::kCount;
    }
}
BENCHMARK(BM_BuildCreatureModel)->Unit(benchmark::kMicrosecond);

// One 128 x 128 portrait (drawn at 256 x 256 and averaged down) read back into memory.
void BM_RenderPortrait(benchmark::State& state) {
    auto context = engine::OffscreenContext::Create(64, 64);
    if (!context) return state.SkipWithError("no OpenGL 3.3 context on this machine");
    auto renderer = engine::PictureRenderer::Create();
    if (!renderer) return state.SkipWithError("the picture renderer could not start");
    engine::Scene studio("Pictures");
    engine::SceneObject& stand = studio.CreateObject("Stand");
    CreatureModel::Of(45)->Build(studio, stand.transform());
    engine::SceneObject& eye = studio.CreateObject("Eye");
    eye.transform().SetPosition({0.6f, 1.2f, 2.4f});
    eye.transform().LookAt({0.0f, 0.9f, 0.0f});
    auto& camera = eye.Add<engine::Camera>();
    camera.clearFlags = engine::CameraClear::SolidColor;
    camera.backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    for (auto _ : state) {
        auto picture = renderer->Render(camera, 128, 128, 2);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_RenderPortrait)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
