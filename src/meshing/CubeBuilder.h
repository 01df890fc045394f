// Meshes a full cube: each of its six faces is drawn unless the neighbour across it is an opaque
// cube. Geometry never turns; the cell's facing only decides which tile lands on which face.
#pragma once

#include <array>

#include "engine/math/MathTypes.h"
#include "voxel/BlockData.h"
#include "voxel/CubeFace.h"
#include "voxel/Vector3i.h"

class Cube;
struct BuildContext;
class Map;
class MeshBuilder;

class CubeBuilder {
public:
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

    static void Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos);

    static bool IsFaceVisible(BlockData near);
    static void BuildFace(CubeFace face, const Cube& cube, BlockDirection direction, Vector3i localPos, MeshBuilder& mesh);
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};
