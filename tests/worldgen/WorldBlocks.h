// The block types world generation looks up by name, on a small hand-made block set: the terrain's
// water, grass, dirt, sand and stone, the default tree's wood and leaves, and the four tree kinds.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "voxel/Atlas.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"

class WorldBlocks {
public:
    WorldBlocks() {
        seeThrough.SetAlpha(true);
        blockSet.SetAtlases({&solid, &seeThrough});
        auto water = std::make_unique<Fluid>("Water");
        water->SetAtlas(&seeThrough);
        Keep(std::move(water));
        for (const char* name : {"Grass", "Dirt", "Sand", "Stone", "Wood", "Wood0", "Wood1", "Wood2", "Wood3"})
            AddCube(name, solid);
        for (const char* name : {"Leaves", "Leaves1"}) AddCube(name, seeThrough);
        blockSet.OnActivated();
    }

    const Block* Type(std::string_view name) const { return blockSet.GetBlock(name); }

    Atlas solid{"Solid"};
    Atlas seeThrough{"SeeThrough"};
    BlockSet blockSet;

private:
    void AddCube(const char* name, Atlas& atlas) {
        auto cube = std::make_unique<Cube>(name);
        cube->SetAtlas(&atlas);
        Keep(std::move(cube));
    }
    void Keep(std::unique_ptr<Block> block) {
        blockSet.Add(block.get());
        blocks.push_back(std::move(block));
    }
    std::vector<std::unique_ptr<Block>> blocks;
};

// Terrain that never changes between runs: the three seeds fixed in a fresh store.
inline void FixSeeds(engine::Prefs& prefs) {
    prefs.SetFloat("First", 0.3717f);
    prefs.SetFloat("First1", 12.5f);
    prefs.SetFloat("First2", -33.25f);
}
