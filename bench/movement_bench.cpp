// The cost of one CharacterCollider::Move among blocks: standing on a floor (one push), pressed
// into a corner (three pushes, the most a move does), and in open air (only the scan). The bare
// scan of the same cells through Map::GetBlock is the floor the resolver's figures sit on.
#include "config/GameInput.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "movement/CharacterCollider.h"
#include "movement/PlayerCapsule.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

#include <benchmark/benchmark.h>

#include <cmath>

using engine::Vector3;

namespace {

struct BlockRoom {
    Cube stone{"Stone"};
    Map map;
    engine::Scene scene;
    CharacterCollider* player = nullptr;

    BlockRoom() {
        GameInput::Install();   // a move reads the walk axes to see whether the player steers
        for (int x = -8; x <= 8; ++x)
            for (int z = -8; z <= 8; ++z) map.SetBlock(&stone, x, 0, z);
        for (int y = 1; y <= 3; ++y)
            for (int i = -8; i <= 8; ++i) {
                map.SetBlock(&stone, 2, y, i);   // a wall at x = 1.5
                map.SetBlock(&stone, i, y, 2);   // and one at z = 1.5
            }
        engine::SceneObject& object = scene.CreateObject("Player");
        player = &object.Add<CharacterCollider>();
        PlayerCapsule{}.ApplyTo(*player);
        player->map = &map;
    }

    void Place(Vector3 feet) { player->transform().SetPosition(feet); }
};

void BM_Move_RestingOnFloor(benchmark::State& state) {
    BlockRoom room;
    room.Place({-3.0f, 0.5f, -3.0f});
    for (auto _ : state) {
        room.player->Move({0.0f, -0.008f, 0.0f});   // one step of gravity, pushed back out
        benchmark::DoNotOptimize(room.player->groundNormal);
    }
}
BENCHMARK(BM_Move_RestingOnFloor);

void BM_Move_IntoCorner(benchmark::State& state) {
    BlockRoom room;
    for (auto _ : state) {
        room.Place({1.15f, 0.5f, 1.15f});
        room.player->Move({0.1f, -0.05f, 0.1f});   // 0.05 into the floor and both walls
        benchmark::DoNotOptimize(room.player->deltaPosition);
    }
}
BENCHMARK(BM_Move_IntoCorner);

void BM_Move_OpenAir(benchmark::State& state) {
    BlockRoom room;
    for (auto _ : state) {
        room.Place({-3.0f, 5.0f, -3.0f});
        room.player->Move({0.1f, -0.1f, 0.0f});
        benchmark::DoNotOptimize(room.player->deltaPosition);
    }
}
BENCHMARK(BM_Move_OpenAir);

// The same cell range the resolver scans, read and counted only.
void BM_Move_ScanFloor(benchmark::State& state) {
    BlockRoom room;
    const Vector3 pos(-3.0f, 0.492f, -3.0f);
    const float r = 0.3f, h = 1.8f;
    for (auto _ : state) {
        int solid = 0;
        for (int x = static_cast<int>(std::floor(pos.x - r)); x <= static_cast<int>(std::ceil(pos.x + r)); ++x)
            for (int y = static_cast<int>(std::floor(pos.y)); y <= static_cast<int>(std::ceil(pos.y + h)); ++y)
                for (int z = static_cast<int>(std::floor(pos.z - r)); z <= static_cast<int>(std::ceil(pos.z + r)); ++z)
                    solid += room.map.GetBlock(x, y, z).IsSolid();
        benchmark::DoNotOptimize(solid);
    }
}
BENCHMARK(BM_Move_ScanFloor);

}  // namespace

BENCHMARK_MAIN();
