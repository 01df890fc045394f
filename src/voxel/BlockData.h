// What one cell holds: which block type (none: air) and its facing. Four bytes and no pointer, so
// a chunk is one flat array; the type is found again through its type index.
#pragma once

#include <cstdint>

#include "voxel/Block.h"
#include "voxel/BlockDirection.h"

class BlockData {
public:
    constexpr BlockData() = default;   // the empty cell
    explicit BlockData(const Block* block, BlockDirection direction = BlockDirection::Z_PLUS)
        : type(block ? block->GetTypeIndex() : 0), direction(direction) {}

    const Block* GetBlock() const { return Block::FromTypeIndex(type); }   // nullptr for air
    uint16_t GetTypeIndex() const { return type; }                          // 0 for air
    void SetDirection(BlockDirection value) { direction = value; }
    BlockDirection GetDirection() const { return direction; }

    bool IsEmpty() const { return type == 0; }
    uint8_t GetLight() const { return type == 0 ? 0 : GetBlock()->GetLight(); }
    bool IsAlpha() const { return type == 0 || GetBlock()->IsAlpha(); }
    bool IsSolid() const { return type != 0 && GetBlock()->IsSolid(); }
    bool IsFluid() const { return type != 0 && GetBlock()->GetShape() == BlockShape::Fluid; }

    friend constexpr bool operator==(const BlockData&, const BlockData&) = default;

private:
    uint16_t type = 0;
    BlockDirection direction = BlockDirection::Z_PLUS;
};

static_assert(sizeof(BlockData) <= 4);
