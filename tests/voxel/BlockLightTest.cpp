#include <gtest/gtest.h>

#include <cstdlib>

#include "voxel/RecordingRenderer.h"
#include "voxel/TestWorld.h"

namespace {
int Manhattan(Vector3i a, Vector3i b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z); }

// Every cell of the cube of radius `r` around `center`.
template <class F>
void ForBox(Vector3i center, int r, F visit) {
    for (int x = -r; x <= r; ++x)
        for (int y = -r; y <= r; ++y)
            for (int z = -r; z <= r; ++z) visit(center + Vector3i{x, y, z});
}
}  // namespace

TEST(BlockLight, EmitterInOpenAirLosesOneLevelPerCell) {
    // Level at distance d: the emitter's own level, then L - 2 for its neighbours (stepping out of
    // a block costs two), one less per further air cell, nothing once it would pass on 2 or less.
    struct Case { const char* lamp; int level; };
    for (auto [lamp, level] : {Case{"Lamp", 15}, {"Lamp4", 4}, {"Lamp3", 3}}) {
        SCOPED_TRACE(lamp);
        TestWorld world;
        const Vector3i at{0, 20, 0};
        world.Set(at, lamp);
        ForBox(at, 14, [&](Vector3i p) {
            const int d = Manhattan(p, at);
            const int expected = d == 0 ? level : std::max(1, level - 1 - d);
            if (world.BlockLight(p) != expected) ADD_FAILURE() << p << " d=" << d << " got " << world.BlockLight(p);
        });
    }
}

TEST(BlockLight, LightReachesTwelveStepsFromALevel15Emitter) {
    TestWorld world;
    world.Set({0, 20, 0}, "Lamp");
    EXPECT_EQ(world.BlockLight({1, 20, 0}), 13);
    EXPECT_EQ(world.BlockLight({0, 20, 12}), 2);
    EXPECT_EQ(world.BlockLight({0, 20, 13}), 1);
    EXPECT_EQ(world.BlockLight({6, 26, 0}), 2);
}

TEST(BlockLight, EnteringGlassCostsOneLevelAndLeavingItTwo) {
    TestWorld world;
    world.Set({2, 5, 0}, "Glass");
    world.Set({0, 5, 0}, "Lamp");
    EXPECT_EQ(world.BlockLight({1, 5, 0}), 13);
    EXPECT_EQ(world.BlockLight({2, 5, 0}), 12);   // entering glass: one level, as air
    EXPECT_EQ(world.BlockLight({3, 5, 0}), 10);   // leaving it: two
}

TEST(BlockLight, OpaqueBlocksReceiveNoLight) {
    TestWorld world;
    world.Set({1, 5, 0}, "Stone");
    world.Set({0, 5, 0}, "Lamp");
    EXPECT_EQ(world.BlockLight({1, 5, 0}), 1);
    EXPECT_EQ(world.BlockLight({2, 5, 0}), 10);   // around the stone: four steps through air
}

TEST(BlockLight, FloodNeverExpandsBelowTheWorld) {
    TestWorld world;
    world.Set({0, 2, 0}, "Lamp");
    EXPECT_EQ(world.BlockLight({0, 0, 0}), 12);
    EXPECT_EQ(world.BlockLight({0, -1, 0}), 11);   // receives a value...
    EXPECT_EQ(world.BlockLight({1, -1, 0}), 10);
    EXPECT_EQ(world.BlockLight({0, -2, 0}), 1);    // ...but passes nothing on
    EXPECT_EQ(world.BlockLight({1, -2, 0}), 1);
}

TEST(BlockLight, RemovingTheOnlyEmitterDarkensItsWholeRegion) {
    TestWorld world;
    const Vector3i at{3, 20, -4};
    world.Set(at, "Lamp");
    world.Remove(at);
    ForBox(at, 14, [&](Vector3i p) {
        if (world.BlockLight(p) != 1) ADD_FAILURE() << p << " kept " << world.BlockLight(p);
    });
}

namespace {
// Both worlds must hold the same block light over the whole box.
void ExpectSameLight(const TestWorld& a, const TestWorld& b, Vector3i center, int r) {
    ForBox(center, r, [&](Vector3i p) {
        if (a.BlockLight(p) != b.BlockLight(p))
            ADD_FAILURE() << p << ": " << a.BlockLight(p) << " after the edits, " << b.BlockLight(p) << " built directly";
    });
}
}  // namespace

TEST(BlockLight, RemovingOneOfTwoEmittersLeavesTheOthersLight) {
    TestWorld edited, direct;
    edited.Set({0, 20, 0}, "Lamp");
    edited.Set({6, 20, 2}, "Lamp");
    edited.Remove({0, 20, 0});
    direct.Set({6, 20, 2}, "Lamp");
    ExpectSameLight(edited, direct, {3, 20, 1}, 16);
}

TEST(BlockLight, BreakingABlockLetsTheLightIn) {
    TestWorld edited, direct;
    for (TestWorld* world : {&edited, &direct}) world->Set({0, 20, 0}, "Lamp");
    edited.Set({2, 20, 0}, "Stone");
    EXPECT_EQ(edited.BlockLight({2, 20, 0}), 1);
    EXPECT_EQ(edited.BlockLight({3, 20, 0}), 9);
    edited.Remove({2, 20, 0});
    EXPECT_EQ(edited.BlockLight({2, 20, 0}), 12);
    EXPECT_EQ(edited.BlockLight({3, 20, 0}), 11);
    ExpectSameLight(edited, direct, {0, 20, 0}, 14);
}

TEST(BlockLight, PlacingABlockInALitAreaShadesWhatLayBehindIt) {
    TestWorld world;
    // A one-cell tunnel along x inside stone: light can only go straight along it.
    world.GenerateBox({-1, 19, -1}, {12, 21, 1}, "Stone");
    for (int x = 0; x <= 11; ++x) world.map.SetBlock(BlockData{}, {x, 20, 0});
    world.Set({0, 20, 0}, "Lamp");
    EXPECT_EQ(world.BlockLight({5, 20, 0}), 9);
    world.Set({3, 20, 0}, "Glass");
    EXPECT_EQ(world.BlockLight({3, 20, 0}), 11);
    EXPECT_EQ(world.BlockLight({4, 20, 0}), 9);
    world.Set({3, 20, 0}, "Stone");
    EXPECT_EQ(world.BlockLight({2, 20, 0}), 12);
    for (int x = 3; x <= 11; ++x) EXPECT_EQ(world.BlockLight({x, 20, 0}), 1) << x;
}

TEST(BlockLight, ReplacingAnEmitterWithADimmerOneShrinksItsLight) {
    TestWorld edited, direct;
    edited.Set({0, 20, 0}, "Lamp");
    edited.Set({0, 20, 0}, "Lamp4");
    direct.Set({0, 20, 0}, "Lamp4");
    ExpectSameLight(edited, direct, {0, 20, 0}, 14);
}

TEST(BlockLight, MarksTheChunksOfLitBlocksThatHaveARenderer) {
    TestWorld world;
    // A stone at local x = 0 of chunk (1, 0, 0), beside chunk (0, 0, 0); both have renderers.
    // Another at local z = 15 of chunk (1, 0, -1), which has none.
    world.Generate({16, 5, 8}, "Stone");
    world.Generate({2, 5, 8}, "Stone");
    world.Generate({18, 5, -1}, "Stone");
    RecordingRenderers renderers(world.map);
    world.map.SetDirty({1, 0, 0});
    world.map.SetDirty({0, 0, 0});
    renderers.calls.clear();
    world.Set({18, 5, 8}, "Lamp");
    const auto lit = renderers.Calls(RendererCall::LightDirty);
    auto marked = [&](Vector3i chunk) {
        return std::count(lit.begin(), lit.end(), RendererCall{RendererCall::LightDirty, chunk}) > 0;
    };
    EXPECT_TRUE(marked({1, 0, 0}));
    EXPECT_TRUE(marked({0, 0, 0}));   // the stone at local x = 0 touches it
    EXPECT_EQ(renderers.made.size(), 2u);   // light marking creates no renderer
}

TEST(BlockLight, ChunksOutOfReachAreNotMarked) {
    TestWorld world;
    world.Generate({2, 40, 2}, "Stone");   // chunk (0, 2, 0): far above the lamp's reach
    RecordingRenderers renderers(world.map);
    world.map.SetDirty({0, 2, 0});
    renderers.calls.clear();
    world.Set({8, 5, 8}, "Lamp");
    for (const RendererCall& call : renderers.Calls(RendererCall::LightDirty))
        EXPECT_EQ(call.chunk, Vector3i(0, 0, 0));   // only the lamp's own chunk
}

TEST(BlockLight, AnyRunOfEditsEndsWithTheLightOfTheFinalBlocks) {
    // Edits one by one, then the same final blocks written at once with only the emitters lit:
    // removal and reflooding must leave no stale light and miss none.
    const char* kinds[] = {"Stone", "Glass", "Leaves", "Lamp", "Lamp4", "Lamp3", nullptr, nullptr};
    uint32_t random = 12345;
    auto next = [&random](uint32_t range) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % range;
    };
    TestWorld edited;
    for (int i = 0; i < 400; ++i) {
        const Vector3i pos{static_cast<int>(next(12)) - 6, static_cast<int>(next(12)) + 10, static_cast<int>(next(12)) - 6};
        const char* kind = kinds[next(8)];
        if (kind) edited.Set(pos, kind);
        else edited.Remove(pos);
    }
    TestWorld direct;
    std::vector<Vector3i> emitters;
    ForBox({0, 16, 0}, 6, [&](Vector3i p) {
        if (const Block* block = edited.map.GetBlock(p).GetBlock()) {
            direct.Generate(p, block->GetName());
            if (block->GetLight() > 0) emitters.push_back(p);
        }
    });
    ASSERT_GE(emitters.size(), 5u);
    for (Vector3i p : emitters) direct.Set(p, edited.map.GetBlock(p).GetBlock()->GetName());
    ExpectSameLight(edited, direct, {0, 16, 0}, 20);
}
