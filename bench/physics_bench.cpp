// One fixed physics step of a busy moment in the game: 20 creatures walking about as capsule
// triggers, the player's solid capsule, and 3 thrown balls bouncing over a floor of cells. The
// second figure has the balls asleep on the floor: what the step costs once the throws are over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/StaticWorld.h"

namespace {

// A flat floor 65 cells wide at y = 0, answered without a lookup, so the figure is the physics'.
class Floor : public engine::Component, public engine::StaticWorld {
public:
    bool IsSolidCell(int x, int y, int z) const override {
        return y == 0 && x >= -32 && x <= 32 && z >= -32 && z <= 32;
    }
};

class Counter : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider&) override { ++heard; }
    void OnVolumeStay(engine::Collider&) override { ++heard; }
    void OnVolumeLeft(engine::Collider&) override { ++heard; }
    long heard = 0;
};

struct Moment {
    std::vector<engine::SceneObject*> creatures;
    std::vector<engine::Rigidbody*> balls;
};

Moment Build() {
    engine::SceneLoader::Reset();
    engine::Time::Reset();
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    Moment moment;
    scene.CreateObject("world").Add<Floor>();
    auto& player = scene.CreateObject("Player");
    player.tag = "Player";
    player.transform().SetPosition({0, 1.5f, 0});
    auto& body = player.Add<engine::CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.8f;
    player.Add<Counter>();
    for (int i = 0; i < 20; ++i) {
        auto& creature = scene.CreateObject("creature");
        auto& capsule = creature.Add<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.2f;
        capsule.trigger = true;
        creature.Add<Counter>();
        moment.creatures.push_back(&creature);
    }
    for (int i = 0; i < 3; ++i) {
        auto& ball = scene.CreateObject("ball");
        ball.transform().SetPosition({static_cast<float>(i) - 1, 2, 1});
        ball.Add<engine::SphereCollider>().radius = 0.15f;
        moment.balls.push_back(&ball.Add<engine::Rigidbody>());
    }
    return moment;
}

// The creatures walk circles that cross each other and the player.
void Walk(Moment& moment, int step) {
    for (std::size_t i = 0; i < moment.creatures.size(); ++i) {
        float angle = static_cast<float>(step) * 0.02f + static_cast<float>(i) * 0.9f;
        float reach = 1.5f + static_cast<float>(i % 5) * 2;
        moment.creatures[i]->transform().SetPosition({std::cos(angle) * reach, 1.1f, std::sin(angle) * reach});
    }
}

void BM_PhysicsStep_BallsFlying(benchmark::State& state) {
    Moment moment = Build();
    engine::PhysicsWorld physics;
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    int step = 0;
    for (auto _ : state) {
        Walk(moment, ++step);
        for (std::size_t i = 0; i < moment.balls.size(); ++i)
            if (moment.balls[i]->IsSleeping() || step % 100 == 0) {   // thrown again
                moment.balls[i]->transform().SetPosition({static_cast<float>(i) - 1, 2, 1});
                moment.balls[i]->SetVelocity({4, 6, static_cast<float>(i)});
            }
        physics.AfterPhysicsStep(scene);
    }
    engine::SceneLoader::Reset();
}
BENCHMARK(BM_PhysicsStep_BallsFlying);

void BM_PhysicsStep_BallsAsleep(benchmark::State& state) {
    Moment moment = Build();
    engine::PhysicsWorld physics;
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    for (int i = 0; i < 500; ++i) physics.AfterPhysicsStep(scene);   // the balls come to rest
    int step = 0;
    for (auto _ : state) {
        Walk(moment, ++step);
        physics.AfterPhysicsStep(scene);
    }
    state.counters["asleep"] = static_cast<double>(moment.balls[0]->IsSleeping());
    engine::SceneLoader::Reset();
}
BENCHMARK(BM_PhysicsStep_BallsAsleep);

}  // namespace

BENCHMARK_MAIN();
