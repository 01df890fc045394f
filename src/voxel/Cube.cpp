/*
 * Finds which of a cube's own tiles shows on a world face by treating the four sides as angles:
 * Front 0, Right 90, Back 180, Left 270. The facing adds its turn, and top and bottom stay as they
 * are.
 */
#include "voxel/Cube.h"

CubeFace Cube::TransformFace(CubeFace face, BlockDirection dir) {
    if (face == CubeFace::Top || face == CubeFace::Bottom) return face;
    int angle = face == CubeFace::Right ? 90 : face == CubeFace::Back ? 180 : face == CubeFace::Left ? 270 : 0;
    switch (dir) {
        case BlockDirection::X_PLUS: angle += 270; break;
        case BlockDirection::Z_MINUS: angle += 180; break;
        case BlockDirection::X_MINUS: angle += 90; break;
        default: break;
    }
    // World face Right on an X_PLUS block: 90 + 270 = 360, which wraps to 0, so the front tile
    // shows.
    switch (angle % 360) {
        case 90: return CubeFace::Right;
        case 180: return CubeFace::Back;
        case 270: return CubeFace::Left;
        default: return CubeFace::Front;
    }
}

TextureRect Cube::GetFace(CubeFace face, BlockDirection dir) const {
    switch (TransformFace(face, dir)) {
        case CubeFace::Front: return forward;
        case CubeFace::Back: return back;
        case CubeFace::Right: return right;
        case CubeFace::Left: return left;
        case CubeFace::Top: return up;
        case CubeFace::Bottom: return down;
    }
    return {};
}

