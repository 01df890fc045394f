// A column whose four sides sit 1/16 of a cell inside it, with its own top and bottom tile. Solid;
// it has no facing.
#pragma once

#include "voxel/Block.h"
#include "voxel/CubeFace.h"

class Cactus : public Block {
public:
    explicit Cactus(std::string name) : Block(std::move(name), BlockShape::Cactus) {}

    TextureRect side;    // the four side faces
    TextureRect slice;   // top and bottom

    TextureRect GetFace(CubeFace face) const;

    TextureRect GetPreviewFace() const override { return side; }
    bool IsSolid() const override { return true; }
};
