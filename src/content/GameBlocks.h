// The game's block types and their atlases, in the order the scene's BlockSet lists them, with the
// pixels of every atlas painted at start-up. The world generators find "Water", "Grass", "Dirt",
// "Sand", "Stone", "Snow", "Ice", "Wood", "Leaves", "Wood0" to "Wood3" and "Leaves1" by name; the
// rest is what a player builds with. BlockMaterials turns the painted atlases into materials.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "content/AtlasPixels.h"
#include "voxel/Atlas.h"
#include "voxel/Block.h"

class BlockSet;

class GameBlocks {
public:
    // How the renderer should draw an atlas's material.
    enum class AtlasStyle {
        Opaque,        // solid blocks
        Cutout,        // leaves, glass, plants: pixels are either there or not
        Translucent,   // water: blended with what lies behind
    };

    GameBlocks();
    GameBlocks(const GameBlocks&) = delete;
    GameBlocks& operator=(const GameBlocks&) = delete;

    // Gives the set these atlases and blocks, in authored order; the set numbers them when enabled.
    void Fill(BlockSet& blockSet) const;

    int GetAtlasCount() const { return static_cast<int>(atlases.size()); }
    Atlas& GetAtlas(int index) const { return *atlases[static_cast<std::size_t>(index)].atlas; }
    const AtlasPixels& GetPixels(int index) const { return atlases[static_cast<std::size_t>(index)].pixels; }
    AtlasStyle GetStyle(int index) const { return atlases[static_cast<std::size_t>(index)].style; }

    const std::vector<std::unique_ptr<Block>>& GetBlocks() const { return blocks; }
    const Block* Find(std::string_view name) const;

private:
    struct AtlasEntry {
        std::unique_ptr<Atlas> atlas;
        AtlasPixels pixels;
        AtlasStyle style;
    };

    void AddAtlases();
    void AddBlocks();

    std::vector<AtlasEntry> atlases;
    std::vector<std::unique_ptr<Block>> blocks;
};
