/*
 * Gives each live block type a slot in a shared table, freed at destruction; the block set numbers
 * it later through Init.
 */
#include "voxel/Block.h"

#include <vector>

#include "engine/core/Debug.h"
#include "voxel/Atlas.h"
#include "voxel/BlockSet.h"
#include "voxel/PreviewPainter.h"

namespace {

// Type indices of destroyed block types, handed out again so tests that make many types never
// run out.
std::vector<uint16_t>& FreeTypeIndices() {
    static auto* free = new std::vector<uint16_t>();   // never destroyed: block types may outlive statics
    return *free;
}
// Starts at 1 because 0 is air; 32 bits wide, so it can reach 65536 and stop there instead of
// wrapping to 0.
uint32_t nextTypeIndex = 1;

}  // namespace

Block::Block(std::string name, BlockShape shape) : name(std::move(name)), shape(shape) {
    auto& free = FreeTypeIndices();
    if (!free.empty()) {
        typeIndex = free.back();
        free.pop_back();
    } else if (nextTypeIndex < MAX_TYPES) {
        typeIndex = static_cast<uint16_t>(nextTypeIndex++);
    } else {
        // The parameter was moved from, so the text comes from the member.
        engine::Debug::Fatal("Block \"", this->name, "\": more than ", MAX_TYPES - 1, " block types alive");
    }
    types[typeIndex] = this;
}

// Cells still holding this index read nullptr, then whichever type takes the index next.
Block::~Block() {
    types[typeIndex] = nullptr;
    FreeTypeIndices().push_back(typeIndex);
}

void Block::Init(const BlockSet& blockSet, int id) {
    if (atlas) alpha = atlas->IsAlpha();
    // Stays -1 when the atlas is not in the set's list.
    atlasId = -1;
    const auto& atlases = blockSet.GetAtlases();
    for (std::size_t i = 0; i < atlases.size(); ++i) {
        if (atlases[i] == atlas) {
            atlasId = static_cast<int>(i);
            break;
        }
    }
    blockId = id;
}

bool Block::DrawPreview(engine::Rect rect) const {
    PreviewPainter* painter = PreviewPainter::Current();
    if (!painter) return false;
    const TextureRect tile = GetPreviewFace();
    if (atlas) painter->DrawTile(*atlas, rect, tile);
    return painter->ClickedIn(rect);
}
