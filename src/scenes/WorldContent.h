// The block types, atlases and chunk materials of the game scene, kept on the world object for as
// long as the scene lives: the block set points at the blocks, the atlases at their materials.
#pragma once

#include "content/BlockMaterials.h"
#include "content/GameBlocks.h"
#include "engine/core/Component.h"

class BlockSet;

class WorldContent : public engine::Component {
public:
    // Fills the set now, before the scene wakes it, so that it numbers the game's blocks.
    explicit WorldContent(BlockSet& blockSet);

    const GameBlocks& GetBlocks() const { return blocks; }
    const BlockMaterials& GetMaterials() const { return materials; }

private:
    GameBlocks blocks;
    BlockMaterials materials{blocks};
};
