// A liquid: one tile on every face, drawn only toward empty cells. Not solid; block picking looks
// through it and the player swims in it.
#pragma once

#include "voxel/Block.h"

class Fluid : public Block {
public:
    explicit Fluid(std::string name) : Block(std::move(name), BlockShape::Fluid) {}

    TextureRect face;

    TextureRect GetPreviewFace() const override { return face; }
    bool IsSolid() const override { return false; }
};
