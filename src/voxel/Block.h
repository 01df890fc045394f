// A block type: authored, shared by every cell that holds it, unchanged while the game runs. Its
// name is the one look-ups and saved edits use. The four shapes (Cube, Cross, Cactus, Fluid) say
// whether it is solid; the chunk meshing code picks the face builder of its shape.
//
// Cells do not hold pointers: each live block type has a small type index, and a cell stores that
// index (see BlockData). FromTypeIndex turns it back into the type in one table read. A type lives
// as long as the cells that hold it: authored types live for the whole scene.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Rect.h"
#include "voxel/TextureRect.h"
#include "voxel/Vector3i.h"

class Atlas;
class BlockSet;

enum class BlockShape : uint8_t { Cube, Cross, Cactus, Fluid };

class Block {
public:
    static constexpr uint8_t MAX_LIGHT = 15;

    virtual ~Block();
    Block(const Block&) = delete;              // cells and look-ups refer to a type by identity
    Block& operator=(const Block&) = delete;

    const std::string& GetName() const { return name; }

    // Numbering by the block set: takes the atlas's see-through flag and finds the atlas's index.
    void Init(const BlockSet& blockSet, int blockId);

    void SetAtlas(Atlas* value) { atlas = value; }
    Atlas* GetAtlas() const { return atlas; }
    int GetAtlasID() const { return atlasId; }
    int GetBlockId() const { return blockId; }
    void SetLight(int value) { light = static_cast<uint8_t>(value < 0 ? 0 : value > MAX_LIGHT ? MAX_LIGHT : value); }
    uint8_t GetLight() const { return light; }
    bool IsAlpha() const { return alpha; }
    BlockShape GetShape() const { return shape; }

    virtual TextureRect GetPreviewFace() const = 0;
    virtual bool IsSolid() const = 0;

    // The block picker's tile: the preview face drawn from the block's atlas into `rect` (nothing
    // when it has no atlas); true when the event of this interface pass is a pointer press inside
    // `rect`, for every other event false. Goes through the installed PreviewPainter.
    bool DrawPreview(engine::Rect rect) const;

    uint16_t GetTypeIndex() const { return typeIndex; }
    static const Block* FromTypeIndex(uint16_t index) { return types[index]; }   // 0: nothing

protected:
    Block(std::string name, BlockShape shape);

private:
    static constexpr std::size_t MAX_TYPES = 1 << 16;
    static inline std::array<Block*, MAX_TYPES> types{};   // slot 0 stays empty: it is air

    std::string name;
    Atlas* atlas = nullptr;
    uint8_t light = 0;
    bool alpha = false;
    int atlasId = -1;
    int blockId = -1;
    BlockShape shape;
    uint16_t typeIndex;
};
