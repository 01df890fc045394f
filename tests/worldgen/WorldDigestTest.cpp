// The world is made again from its seeds at every start, and saved edits are laid over it: the
// same seeds must make the same blocks on every machine and in every later version. This pins
// the terrain of a few columns to a stored digest; a change here breaks every saved world.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/prefs/ScopedCurrentPrefs.h"
#include "voxel/Map.h"
#include "state/WorldSave.h"
#include "worldgen/TerrainGenerator.h"
#include "WorldBlocks.h"

namespace {

constexpr Vector3i kColumns[] = {{0, 0, 0}, {1, 0, 0}, {-3, 0, 2}, {40, 0, -25}};

// Every block of each column's footprint and its one-cell ring, by position and name.
std::uint64_t Digest(const Map& map) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    for (Vector3i column : kColumns)
        for (int x = column.x * 16 - 1; x <= column.x * 16 + 16; ++x)
            for (int z = column.z * 16 - 1; z <= column.z * 16 + 16; ++z)
                for (int y = 0; y < 160; ++y) {
                const Block* block = map.GetBlock(x, y, z).GetBlock();
                if (!block) continue;
                mix(static_cast<std::uint32_t>(x));
                mix(static_cast<std::uint32_t>(y));
                mix(static_cast<std::uint32_t>(z));
                for (char c : block->GetName()) mix(static_cast<unsigned char>(c));
            }
    return h;
}

}  // namespace

TEST(WorldDigest, FixedSeedsAlwaysMakeTheSameTerrain) {
    engine::ScopedCurrentPrefs prefs;
    FixSeeds(*prefs);
    WorldBlocks blocks;
    Map map(&blocks.blockSet);
    TerrainGenerator generator(map, WorldSave::LoadOrCreateSeeds());
    int layers = 0;
    for (Vector3i column : kColumns) {
        generator.PrepareColumn(column.x, column.z);
        for (int cy = 0; generator.GenerateLayer(column.x, cy, column.z); ++cy) ++layers;
    }
    const std::uint64_t digest = Digest(map);
    EXPECT_EQ(layers, 20);
    EXPECT_EQ(digest, 17011406692096743709ull) << digest;
    EXPECT_EQ(generator.GetTerrainHeight(640 + 5, -400 + 7), 24);
    EXPECT_EQ(generator.GetIslandHeight(640 + 5, -400 + 7), 70);
}
