// The corners, normals and neighbour directions of a cell's six faces, around the cell's centre:
// the geometry every cube-like face builder and the corner light share.
#pragma once

#include <array>

#include "engine/math/MathTypes.h"
#include "voxel/CubeFace.h"
#include "voxel/Vector3i.h"

struct CubeGeometry {
    using Quad = std::array<engine::Vector3, 4>;

    // Face i is tested against the neighbour at directions[i].
    static constexpr std::array<CubeFace, 6> faces{CubeFace::Front, CubeFace::Back, CubeFace::Right,
                                                   CubeFace::Left,  CubeFace::Top,  CubeFace::Bottom};
    static constexpr std::array<Vector3i, 6> directions{Vector3i(0, 0, 1),  Vector3i(0, 0, -1), Vector3i(1, 0, 0),
                                                        Vector3i(-1, 0, 0), Vector3i(0, 1, 0),  Vector3i(0, -1, 0)};

    // Corners p0..p3 of each face, by CubeFace value, around the block centre.
    static constexpr std::array<Quad, 6> vertices{{
        {{{-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}},
        {{{0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, -0.5f}}},
        {{{0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}}},
        {{{-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}}},
        {{{0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}}},
        {{{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}}},
    }};
    static constexpr std::array<Quad, 6> normals{{
        {{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {{{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        {{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
        {{{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
        {{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
        {{{0, -1, 0}, {0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
    }};
};
