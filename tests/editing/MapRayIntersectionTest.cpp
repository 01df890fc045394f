// Which block a ray from the view hits: the rounded box of cells between the ray's ends, the slab
// test of each pickable cube, water and air looked through.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "editing/MapRayIntersection.h"
#include "voxel/BlockSet.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

using engine::Ray;
using engine::Vector3;

namespace {

// The members' order matters: the map points at the block set and the set at the blocks, so each
// is declared after what it refers to and destroyed before it.
struct PickWorld {
    Cube stone{"Stone"};
    Fluid water{"Water"};
    Cross flower{"Flower"};
    BlockSet blockSet;
    Map map{&blockSet};
    PickWorld() {
        blockSet.Add(&stone);
        blockSet.Add(&water);
        blockSet.Add(&flower);
        blockSet.OnActivated();
    }
};

}  // namespace

TEST(MapRayIntersection, FindsTheFirstPickableBlockWithinReach) {
    // `distance` is the reach along the ray, and an empty `hit` means that nothing may be found.
    struct Case {
        const char* name;
        std::vector<std::pair<Vector3i, const char*>> blocks;
        Ray ray;
        float distance;
        std::optional<Vector3> hit;
    };
    // Directions are of unit length, so a distance along the ray is a distance in the world.
    const Vector3 down(0, -1, 0), east(1, 0, 0);
    // Cells are centred on whole coordinates, so a block at y = 5 spans 4.5 to 5.5 and a ray down
    // from y = 10 meets it after 4.5. Reach 8 finds it, 4 does not, and neither does 4.5, because
    // a hit must be nearer than the reach. From x = 0.2 inside cell 0, the exit at 0.5 is 0.3
    // away, the same as the entry into cell 1, so both give x = 0.5. With a reach of 2 that ray
    // ends at x = 2.2, which rounds to 2 and keeps cell 2 in the box.
    const std::vector<Case> cases = {
        {"straight down onto a block", {{{0, 5, 0}, "Stone"}}, {{0, 10, 0}, down}, 8, Vector3(0, 5.5f, 0)},
        {"the block beyond reach", {{{0, 5, 0}, "Stone"}}, {{0, 10, 0}, down}, 4, std::nullopt},
        {"a hit exactly at the reach is none", {{{0, 5, 0}, "Stone"}}, {{0, 10, 0}, down}, 4.5f, std::nullopt},
        {"water in front is looked through", {{{0, 7, 0}, "Water"}, {{0, 5, 0}, "Stone"}}, {{0, 10, 0}, down}, 8,
         Vector3(0, 5.5f, 0)},
        {"only water: nothing", {{{0, 7, 0}, "Water"}}, {{0, 10, 0}, down}, 8, std::nullopt},
        {"a cross is picked as a whole cube", {{{0, 5, 0}, "Flower"}}, {{0, 10, 0}, down}, 8, Vector3(0, 5.5f, 0)},
        {"from inside a block: where the ray leaves it", {{{0, 0, 0}, "Stone"}}, {{0.2f, 0, 0}, east}, 2,
         Vector3(0.5f, 0, 0)},
        {"from inside, the next block entered first is not earlier", {{{0, 0, 0}, "Stone"}, {{1, 0, 0}, "Stone"}},
         {{0.2f, 0, 0}, east}, 2, Vector3(0.5f, 0, 0)},
        {"the box covers x = 0..2: the first solid one is hit", {{{2, 0, 0}, "Stone"}}, {{0.2f, 0, 0}, east}, 2,
         Vector3(1.5f, 0, 0)},
        {"along a face plane counts as inside the slab", {{{2, 0, 0}, "Stone"}}, {{0, 0.5f, 0}, east}, 3,
         Vector3(1.5f, 0.5f, 0)},
        {"just outside the face plane misses", {{{2, 0, 0}, "Stone"}}, {{0, 0.5001f, 0}, east}, 3, std::nullopt},
        {"nothing in an empty world", {}, {{0, 10, 0}, down}, 10, std::nullopt},
        {"negative cells", {{{-3, 2, -7}, "Stone"}}, {{-3, 2, -2}, {0, 0, -1}}, 10, Vector3(-3, 2, -6.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so no block is left over from the one before.
        PickWorld world;
        for (auto [cell, name] : c.blocks) world.map.SetBlock(world.blockSet.GetBlock(name), cell);
        const std::optional<Vector3> hit = MapRayIntersection::Intersection(world.map, c.ray, c.distance);
        // Stops the test on a mismatch, because the lines below read `c.hit` whenever `hit` is
        // set.
        ASSERT_EQ(hit.has_value(), c.hit.has_value());
        if (hit) {
            EXPECT_NEAR(hit->x, c.hit->x, 1e-5f);
            EXPECT_NEAR(hit->y, c.hit->y, 1e-5f);
            EXPECT_NEAR(hit->z, c.hit->z, 1e-5f);
        }
    }
}

// The result is the distance to the entry face, or to the exit face when the ray starts inside; a
// miss is the largest float, so it loses any comparison with a real hit.
TEST(MapRayIntersection, BlockRayIntersectionIsTheSlabTestWithItsFloatLimits) {
    constexpr float kMiss = 3.4028235e38f;
    struct Case { const char* name; Vector3 block; Ray ray; float t; };
    // The block at z = 5 is entered at 4.5. Starting on the entry face, at z = 0.5 of the block at
    // z = 1, the entry distance is 0 and does not count, so the answer is the exit at 1.5, which
    // is 1 away. The last ray keeps x = 0.6 all along, outside the slab of -0.5 to 0.5, whatever
    // its y does.
    for (const Case& c : {Case{"in front", {0, 0, 5}, {{0, 0, 0}, {0, 0, 1}}, 4.5f},
                          Case{"behind", {0, 0, -5}, {{0, 0, 0}, {0, 0, 1}}, kMiss},
                          Case{"parallel outside the slab", {0, 2, 5}, {{0, 0, 0}, {0, 0, 1}}, kMiss},
                          Case{"parallel on the face plane", {0, 0.5f, 5}, {{0, 0, 0}, {0, 0, 1}}, 4.5f},
                          Case{"from inside: the exit", {0, 0, 0}, {{0, 0, 0.25f}, {0, 0, 1}}, 0.25f},
                          Case{"on the entry face: the exit", {0, 0, 1}, {{0, 0, 0.5f}, {0, 0, 1}}, 1.0f},
                          Case{"passing beside", {0, 0, 5}, {{0.6f, 0.6f, 0}, glm::normalize(Vector3(0, 0.2f, 1))}, kMiss}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MapRayIntersection::BlockRayIntersection(c.block, c.ray), c.t);
    }
    EXPECT_EQ(MapRayIntersection::kMaxFloat, std::numeric_limits<float>::max());
    // The smallest positive float of all, which is far below `min()`, the smallest normal one.
    EXPECT_EQ(MapRayIntersection::kSmallestFloat, std::numeric_limits<float>::denorm_min());
}

TEST(MapRayIntersection, TheRoundedBoxSendsHalvesToTheEvenCell) {
    // A ray along y = 2.5, the bottom face plane of the cells of row y = 3: that plane counts as
    // inside their slab, but 2.5 rounds to 2, so row 3 is outside the box and never looked at.
    PickWorld world;
    // The block spans x = 1.5 to 2.5, well within the reach of 3, so only the rounding of y can
    // make the two rays below miss it.
    world.map.SetBlock(&world.stone, {2, 3, 0});
    EXPECT_FALSE(MapRayIntersection::Intersection(world.map, {{0, 2.5f, 0}, {1, 0, 0}}, 3.0f));
    // Along y = 3.5 (rounds to 4) the top face plane of the same row is not in the box either;
    // a block in row 4 is, and is hit.
    EXPECT_FALSE(MapRayIntersection::Intersection(world.map, {{0, 3.5f, 0}, {1, 0, 0}}, 3.0f));
    world.map.SetBlock(&world.stone, {2, 4, 0});
    // The plane y = 3.5 now belongs to both blocks, but only the upper one is in the box; its near
    // face is at x = 1.5.
    const auto hit = MapRayIntersection::Intersection(world.map, {{0, 3.5f, 0}, {1, 0, 0}}, 3.0f);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->x, 1.5f);
}
