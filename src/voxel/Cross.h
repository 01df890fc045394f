// A plant: two vertical quads crossing along the cell's diagonals, one tile on both. Not solid.
#pragma once

#include "voxel/Block.h"

class Cross : public Block {
public:
    explicit Cross(std::string name) : Block(std::move(name), BlockShape::Cross) {}

    TextureRect face;

    TextureRect GetFace() const { return face; }
    void SetFace(TextureRect value) { face = value; }

    TextureRect GetPreviewFace() const override { return face; }
    bool IsSolid() const override { return false; }
};
