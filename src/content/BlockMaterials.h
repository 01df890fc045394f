// The materials chunk meshes are drawn with: one per atlas of the game's blocks, its texture made
// from the painted pixels, drawn the way the atlas needs (solid, cut out, or blended for water).
// Making them hands each atlas its material; they live as long as this object.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"

class GameBlocks;

class BlockMaterials {
public:
    explicit BlockMaterials(const GameBlocks& blocks);

    const std::vector<std::shared_ptr<engine::Material>>& GetMaterials() const { return materials; }

private:
    std::vector<std::shared_ptr<engine::Material>> materials;
};
