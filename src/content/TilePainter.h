// The pixel art of every block face, painted by code at start-up: 16 x 16, deterministic, with
// real transparency where the block is see-through (leaves, glass, plants, water).
#pragma once

#include <cstdint>

#include "content/TileCanvas.h"

struct BarkColours {
    Rgba bark, groove, ringLight, ringDark;
};

class TilePainter {
public:
    // The alpha of a gap in the leaves: under the cutout's half, so close by it is a hole.
    static constexpr std::uint8_t kLeafGapAlpha = 64;
    static TileCanvas Dirt();
    static TileCanvas GrassTop();
    static TileCanvas GrassSide();       // dirt under a ragged green fringe
    static TileCanvas Stone();
    static TileCanvas Sand();
    static TileCanvas Snow();
    static TileCanvas Ice();
    static TileCanvas Cobblestone();
    static TileCanvas StoneBricks();
    static TileCanvas Gravel();
    static TileCanvas Planks();
    static TileCanvas Brick();
    static TileCanvas WoodSide(const BarkColours& colours, uint32_t seed);   // bark
    static TileCanvas WoodTop(const BarkColours& colours);                   // rings
    static TileCanvas Lamp(Rgba glow, Rgba rim);
    static TileCanvas CactusSide();
    static TileCanvas CactusTop();

    static TileCanvas Leaves(Rgba base, uint32_t seed);   // with holes
    static TileCanvas Glass();                            // a frame around clear glass
    static TileCanvas Flower(Rgba petal, Rgba heart, uint32_t seed);
    static TileCanvas TallGrass();
    static TileCanvas Water();                            // half see-through everywhere
};
