// A full cube with six textured faces; the only shape that turns with its cell's facing (the
// geometry stays put, only which tile goes on which side changes).
#pragma once

#include "voxel/Block.h"
#include "voxel/BlockDirection.h"
#include "voxel/CubeFace.h"

class Cube : public Block {
public:
    explicit Cube(std::string name) : Block(std::move(name), BlockShape::Cube) {}

    // The block's own faces when it faces Z_PLUS.
    TextureRect forward, back, right, left, up, down;
    // Leaves: see-through only through the gaps of a mass, so the faces between two such cubes
    // lie inside the mass and show only through its gaps, from close by.
    bool foliage = false;

    // Which of the block's own faces shows on world face `face` when the block faces `dir`.
    static CubeFace TransformFace(CubeFace face, BlockDirection dir);
    TextureRect GetFace(CubeFace face, BlockDirection dir) const;
    void SetAllFaces(TextureRect rect) { forward = back = right = left = up = down = rect; }

    TextureRect GetPreviewFace() const override { return forward; }
    bool IsSolid() const override { return true; }
};
