// The scene's registry of block types and their atlases, both in authored order: a block's place
// in the list is its blockId, an atlas's place its atlasId. Everything else finds block types here,
// by index or by exact name.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class Atlas;
class Block;

namespace engine {
class Material;
}

class BlockSet : public engine::Component {
public:
    void OnActivated() override;   // numbers the blocks: Init(this, 0), Init(this, 1), ...

    void SetAtlases(std::vector<Atlas*> value) { atlases = std::move(value); }
    const std::vector<Atlas*>& GetAtlases() const { return atlases; }

    int Add(Block* block);          // not numbered until the next enable; nullptr: -1, nothing added
    void Remove(int index);         // out of range: nothing; later blocks keep their old blockId
    Block* GetBlock(int index) const;
    Block* GetBlock(std::string_view name) const;                // first with exactly that name
    std::vector<Block*> GetBlocks(std::string_view name) const;  // all of them, in list order
    std::vector<Block*>& GetBlocks() { return blockSet; }
    const std::vector<Block*>& GetBlocks() const { return blockSet; }
    int GetCount() const { return static_cast<int>(blockSet.size()); }

    // Material i is atlas i's; past the last atlas there is none (nullptr).
    std::vector<engine::Material*> GetMaterials(int count) const;

private:
    std::vector<Atlas*> atlases;
    std::vector<Block*> blockSet;
};
