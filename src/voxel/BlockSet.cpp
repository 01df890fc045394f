/*
 * Keeps block types in a plain list and finds them by position or by scanning for a name.
 * Numbering happens on activation only, so a block's own number and its place can differ after an
 * edit of the list.
 */
#include "voxel/BlockSet.h"

#include "voxel/Atlas.h"
#include "voxel/Block.h"

void BlockSet::OnActivated() {
    // Every block gets its present place here, including one that moved down after a removal.
    for (std::size_t i = 0; i < blockSet.size(); ++i) blockSet[i]->Init(*this, static_cast<int>(i));
}

int BlockSet::Add(Block* block) {
    if (!block) return -1;   // the list holds no empty entries: name look-ups read every one
    blockSet.push_back(block);
    return GetCount() - 1;
}

void BlockSet::Remove(int index) {
    if (index < 0 || index >= GetCount()) return;
    blockSet.erase(blockSet.begin() + index);
}

Block* BlockSet::GetBlock(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return blockSet[static_cast<std::size_t>(index)];
}

Block* BlockSet::GetBlock(std::string_view name) const {
    for (Block* block : blockSet)
        if (block->GetName() == name) return block;
    return nullptr;
}

std::vector<Block*> BlockSet::GetBlocks(std::string_view name) const {
    std::vector<Block*> found;
    for (Block* block : blockSet)
        if (block->GetName() == name) found.push_back(block);
    return found;
}

std::vector<engine::Material*> BlockSet::GetMaterials(int count) const {
    // A negative count becomes 0; cast directly to size_t it would ask for a huge vector.
    std::vector<engine::Material*> materials(static_cast<std::size_t>(count < 0 ? 0 : count), nullptr);
    // With count 4 and two atlases, slots 2 and 3 stay nullptr.
    for (std::size_t i = 0; i < materials.size() && i < atlases.size(); ++i)
        materials[i] = atlases[i] ? atlases[i]->GetMaterial() : nullptr;
    return materials;
}
