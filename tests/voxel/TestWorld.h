// A map with a small hand-made block set and nothing else: stone and dirt, glass and leaves on a
// see-through atlas, water, a flower, a cactus, and lamps of light 15, 4 and 3. Edits go through
// SetBlockAndRecompute as the player's do; Generate writes like the terrain generator.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "voxel/Atlas.h"
#include "voxel/BlockSet.h"
#include "voxel/Cactus.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/ColumnMap.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

class TestWorld {
public:
    TestWorld() {
        solid.SetWidth(4);
        seeThrough.SetWidth(4);
        seeThrough.SetAlpha(true);
        blockSet.SetAtlases({&solid, &seeThrough});
        AddCube("Stone", solid, 0);
        AddCube("Dirt", solid, 0);
        AddCube("Glass", seeThrough, 0);
        AddCube("Leaves", seeThrough, 0);
        AddCube("Lamp", solid, 15);
        AddCube("Lamp4", solid, 4);
        AddCube("Lamp3", solid, 3);
        auto water = std::make_unique<Fluid>("Water");
        water->SetAtlas(&seeThrough);
        Keep(std::move(water));
        auto flower = std::make_unique<Cross>("Flower");
        flower->SetAtlas(&seeThrough);
        Keep(std::move(flower));
        auto cactus = std::make_unique<Cactus>("Cactus");
        cactus->SetAtlas(&solid);
        Keep(std::move(cactus));
        blockSet.OnActivated();
    }

    const Block* Type(std::string_view name) const { return blockSet.GetBlock(name); }
    BlockData Data(std::string_view name) const { return BlockData(Type(name)); }

    // The player's road: the block, the meshes and both light fields.
    void Set(Vector3i pos, std::string_view name) { map.SetBlockAndRecompute(Data(name), pos); }
    void Remove(Vector3i pos) { map.SetBlockAndRecompute(BlockData{}, pos); }

    // The generator's road: the block only.
    void Generate(Vector3i pos, std::string_view name) { map.SetBlock(Type(name), pos); }
    void GenerateBox(Vector3i min, Vector3i max, std::string_view name) {   // max inclusive
        for (int x = min.x; x <= max.x; ++x)
            for (int y = min.y; y <= max.y; ++y)
                for (int z = min.z; z <= max.z; ++z) Generate({x, y, z}, name);
    }
    // The world builder's sun light for one chunk column, marking it built first.
    void LightColumn(int cx, int cz) {
        columns.SetBuilt(cx, cz);
        ChunkSunLightComputer::ComputeRays(map, cx, cz);
        ChunkSunLightComputer::Scatter(map, columns, cx, cz);
    }

    int BlockLight(Vector3i pos) const { return map.GetLightmap().GetLight(pos); }
    int SunLight(Vector3i pos) const { return map.GetSunLightmap().GetLight(pos); }

    Atlas solid{"Solid"};
    Atlas seeThrough{"SeeThrough"};
    BlockSet blockSet;
    Map map{&blockSet};
    ColumnMap columns;

private:
    void AddCube(std::string_view name, Atlas& atlas, int light) {
        auto cube = std::make_unique<Cube>(std::string(name));
        cube->SetAtlas(&atlas);
        cube->SetLight(light);
        Keep(std::move(cube));
    }
    void Keep(std::unique_ptr<Block> block) {
        blockSet.Add(block.get());
        blocks.push_back(std::move(block));
    }

    std::vector<std::unique_ptr<Block>> blocks;
};
