/*
 * Picks between two tiles by face: slice for the ends, side for the four walls.
 */
#include "voxel/Cactus.h"

TextureRect Cactus::GetFace(CubeFace face) const {
    switch (face) {
        case CubeFace::Top:
        case CubeFace::Bottom: return slice;
        case CubeFace::Front:
        case CubeFace::Back:
        case CubeFace::Right:
        case CubeFace::Left: return side;
    }
    return {};
}
