// Characters wander for thousands of physics steps under random sticks and jumps; after every step
// no sphere of any capsule may have its centre inside a solid block (from there nothing pushes it
// out), and no capsule may be left deeper in a block than a single step could push it. Once over
// the game's own generated terrain, once over a rough seeded heightfield with one-block terraces,
// holes and ponds, both walled in so nobody walks off.
#include "MovementWorld.h"

#include "engine/prefs/ScopedCurrentPrefs.h"
#include "state/WorldSave.h"
#include "worldgen/TerrainGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using engine::Vector3;

namespace {

constexpr int kSteps = 4000;

struct Area { int size; int wallHeight; };

void WallIn(MovementWorld& world, Area area) {
    for (int i = -1; i <= area.size; ++i) {
        world.Fill({i, 0, -1}, {i, area.wallHeight, -1}, &world.stone);
        world.Fill({i, 0, area.size}, {i, area.wallHeight, area.size}, &world.stone);
        world.Fill({-1, 0, i}, {-1, area.wallHeight, i}, &world.stone);
        world.Fill({area.size, 0, i}, {area.size, area.wallHeight, i}, &world.stone);
    }
}

// Hills from a few waves, random one-block terraces, holes two to four deep, water in the dips.
Area BuildHeightfield(MovementWorld& world, std::mt19937& random) {
    constexpr int kSize = 40, kWaterLevel = 5;
    std::uniform_real_distribution<float> phase(0.0f, 6.2831853f);
    const float a = phase(random), b = phase(random), c = phase(random);
    std::uniform_int_distribution<int> die(0, 9);
    for (int x = 0; x < kSize; ++x) {
        for (int z = 0; z < kSize; ++z) {
            const float h = 7.0f + 3.0f * std::sin(x * 0.23f + a) * std::cos(z * 0.19f + b) +
                            2.0f * std::sin((x + z) * 0.11f + c);
            int height = std::max(1, static_cast<int>(std::floor(h))) + (die(random) == 0 ? 1 : 0);
            if (die(random) == 0 && die(random) < 3) height = std::max(1, height - 2 - die(random) % 3);
            world.Fill({x, 0, z}, {x, height, z}, &world.stone);
            for (int y = height + 1; y <= kWaterLevel; ++y) world.Set({x, y, z}, &world.water);
        }
    }
    const Area area{kSize, 16};
    WallIn(world, area);
    return area;
}

// Three by three chunk columns of the game's terrain from fixed seeds.
struct GeneratedBlocks {
    Cube dirt{"Dirt"}, sand{"Sand"}, grass{"Grass"};
};

Area BuildGeneratedWorld(MovementWorld& world, GeneratedBlocks& blocks) {
    world.blockSet.Add(&blocks.dirt);
    world.blockSet.Add(&blocks.sand);
    world.blockSet.Add(&blocks.grass);
    world.blockSet.OnActivated();
    engine::Prefs::Current().SetFloat("First", 0.37f);
    engine::Prefs::Current().SetFloat("First1", 12.5f);
    engine::Prefs::Current().SetFloat("First2", -48.25f);
    TerrainGenerator terrain(world.map, WorldSave::LoadOrCreateSeeds());
    for (int cx = 0; cx < 3; ++cx)
        for (int cz = 0; cz < 3; ++cz) {
            terrain.PrepareColumn(cx, cz);
            for (int cy = 0; cy < 12 && terrain.GenerateLayer(cx, cy, cz); ++cy) {}
        }
    const Area area{3 * Chunk::SIZE_X, 120};
    WallIn(world, area);
    return area;
}

bool Solid(const Map& map, int x, int y, int z) { return map.GetBlock(x, y, z).IsSolid(); }

struct SphereCheck { float depth = 0.0f; bool centreInside = false; };

// How far the sphere reaches into solid cubes, and whether its centre lies inside one (on a face
// counts: such a cube can no longer push it out).
SphereCheck CheckSphere(const Map& map, Vector3 centre, float radius) {
    SphereCheck check;
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y)),
              cz = static_cast<int>(std::lround(centre.z));
    for (int x = cx - reach; x <= cx + reach; ++x)
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int z = cz - reach; z <= cz + reach; ++z) {
                if (!Solid(map, x, y, z)) continue;
                const Vector3 cell(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const Vector3 closest = glm::clamp(centre, cell - Vector3(0.5f), cell + Vector3(0.5f));
                const float distance = glm::length(closest - centre);
                if (distance == 0.0f) check.centreInside = true;
                check.depth = std::max(check.depth, radius - distance);
            }
    return check;
}

Vector3 RandomSpot(std::mt19937& random, const Map& map, Area area) {
    std::uniform_int_distribution<int> cell(2, area.size - 3);
    const int x = cell(random), z = cell(random);
    return {static_cast<float>(x), static_cast<float>(map.GetMaxY(x, z)) + 1.0f, static_cast<float>(z)};
}

// The player under a random script, four creatures of other sizes under random sticks.
void WalkAndCheck(MovementWorld& world, std::mt19937& random, Area area) {
    PlayerParts player = world.AddPlayer(RandomSpot(random, world.map, area));
    std::vector<CharacterCollider*> walkers{&player.collider};
    struct Shape { float height, radius; };
    for (Shape shape : {Shape{1.0f, 0.4f}, {0.6f, 0.25f}, {1.4f, 0.45f}, {1.9f, 0.49f}}) {
        CharacterCollider& creature =
            world.AddCreature(RandomSpot(random, world.map, area), shape.height, shape.radius);
        creature.motor->apply_jumping_inMotor = true;
        creature.motor->moveSpeed = 2.0f;
        walkers.push_back(&creature);
    }

    std::uniform_real_distribution<float> stick(-1.0f, 1.0f);
    std::uniform_int_distribution<int> die(0, 5);
    for (int frame = 0; frame < kSteps; frame += 25) {   // a new intention every half second
        world.input.SetAxis(frame, "Horizontal", stick(random)).SetAxis(frame, "Vertical", stick(random));
        if (die(random) == 0) world.input.PressButton(frame, "Jump").ReleaseButton(frame + die(random) * 5 + 1, "Jump");
    }

    float deepest = 0.0f;
    std::vector<float> travelled(walkers.size(), 0.0f);
    std::vector<float> lowest(walkers.size(), 1e9f), highest(walkers.size(), -1e9f);
    for (int step = 0; step < kSteps; ++step) {
        if (step % 25 == 0) {
            player.object.transform().SetRotation(engine::Quaternion(Vector3(0.0f, stick(random) * 3.14159f, 0.0f)));
            for (std::size_t i = 1; i < walkers.size(); ++i)
                walkers[i]->motor->inputMoveDirection = {stick(random), 0.0f, stick(random)};
        }
        world.Steps(1);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const CharacterCollider& c = *walkers[i];
            const Vector3 feet = c.transform().Position();
            travelled[i] += glm::length(c.deltaPosition);
            lowest[i] = std::min(lowest[i], feet.y);
            highest[i] = std::max(highest[i], feet.y);
            for (Vector3 offset : {c.bottom(), c.top()}) {
                const SphereCheck check = CheckSphere(world.map, feet + offset, c.radius);
                ASSERT_FALSE(check.centreInside) << "walker " << i << " step " << step;
                deepest = std::max(deepest, check.depth);
            }
        }
    }
    EXPECT_LT(deepest, 0.12f);   // a step moves at most about 0.12
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(travelled[i], 50.0f);            // really walked,
        EXPECT_GT(highest[i] - lowest[i], 1.0f);   // and up or down the land
    }
}

}  // namespace

TEST(RandomWalk, NoCharacterEndsAStepInsideABlockOfTheGeneratedWorld) {
    engine::ScopedCurrentPrefs prefs;
    std::mt19937 random(20261222);
    GeneratedBlocks blocks;
    MovementWorld world;
    const Area area = BuildGeneratedWorld(world, blocks);
    WalkAndCheck(world, random, area);
}

TEST(RandomWalk, NoCharacterEndsAStepInsideABlockOfARoughHeightfield) {
    std::mt19937 random(7051);
    MovementWorld world;
    const Area area = BuildHeightfield(world, random);
    WalkAndCheck(world, random, area);
}
