// A map with a small hand-made block set for meshing tests: opaque stone and dirt and a cactus on
// atlas 0, see-through glass, leaves, water and a flower on atlas 1, and a gem on atlas 2.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "voxel/Atlas.h"
#include "voxel/BlockSet.h"
#include "voxel/Cactus.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

// Owns the blocks, atlases and materials, which refer to each other by raw pointer, so the object
// must stay where it was built while the tests use it.
class MeshBlocks {
public:
    MeshBlocks() {
        seeThrough.SetAlpha(true);
        for (int i = 0; i < 3; ++i) atlases[i]->SetMaterial(&materials[i]);
        blockSet.SetAtlases({&solid, &seeThrough, &gems});
        AddCube("Stone", solid);
        AddCube("Dirt", solid);
        AddCube("Glass", seeThrough);
        AddCube("Leaves", seeThrough, true);
        AddCube("Gem", gems);
        Add(std::make_unique<Fluid>("Water"), seeThrough);
        Add(std::make_unique<Cross>("Flower"), seeThrough);
        Add(std::make_unique<Cactus>("Cactus"), solid);
        blockSet.OnActivated();
    }

    BlockData Data(std::string_view name) const { return BlockData(blockSet.GetBlock(name)); }

    Atlas solid{"Solid"};
    Atlas seeThrough{"SeeThrough"};
    Atlas gems{"Gems"};
    // The position here is the atlas number: it matches the order given to SetAtlases and picks
    // the material with the same index.
    Atlas* atlases[3] = {&solid, &seeThrough, &gems};
    engine::Material materials[3];
    BlockSet blockSet;

private:
    void AddCube(std::string_view name, Atlas& atlas, bool foliage = false) {
        auto cube = std::make_unique<Cube>(std::string(name));
        cube->SetAllFaces({0.25f, 0.5f, 0.25f, 0.25f});
        cube->foliage = foliage;
        Add(std::move(cube), atlas);
    }
    // The set gets a raw pointer and the vector keeps ownership. Moving the unique_ptr, or growing
    // the vector, does not move the block itself, so that pointer stays good.
    void Add(std::unique_ptr<Block> block, Atlas& atlas) {
        block->SetAtlas(&atlas);
        blockSet.Add(block.get());
        blocks.push_back(std::move(block));
    }
    std::vector<std::unique_ptr<Block>> blocks;
};

// The base is built first, so the block set is filled and activated before the map takes its
// address.
class MeshWorld : public MeshBlocks {
public:
    void Put(Vector3i pos, std::string_view name) { map.SetBlock(Data(name), pos); }
    // Dereferences the lookup directly, so ask only for a chunk that exists.
    Chunk& ChunkAt(Vector3i chunkPos) { return *map.GetChunk(chunkPos); }

    Map map{&blockSet};
};
