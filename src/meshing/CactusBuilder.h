// Meshes a cactus: its four sides sit 1/16 inside the cell and are always drawn; its top and
// bottom hide only against an opaque cube or another cactus, so a stack of cacti reads as one.
#pragma once

#include <array>

#include "meshing/CubeBuilder.h"

struct BuildContext;
class Cactus;

class CactusBuilder {
public:
    using Quad = CubeBuilder::Quad;

    static constexpr float IN = 0.4375f;
    static constexpr std::array<Quad, 6> vertices{{
        {{{-0.5f, -0.5f, IN}, {-0.5f, 0.5f, IN}, {0.5f, 0.5f, IN}, {0.5f, -0.5f, IN}}},
        {{{0.5f, -0.5f, -IN}, {0.5f, 0.5f, -IN}, {-0.5f, 0.5f, -IN}, {-0.5f, -0.5f, -IN}}},
        {{{IN, -0.5f, 0.5f}, {IN, 0.5f, 0.5f}, {IN, 0.5f, -0.5f}, {IN, -0.5f, -0.5f}}},
        {{{-IN, -0.5f, -0.5f}, {-IN, 0.5f, -0.5f}, {-IN, 0.5f, 0.5f}, {-IN, -0.5f, 0.5f}}},
        CubeBuilder::vertices[4],
        CubeBuilder::vertices[5],
    }};
    static constexpr std::array<Quad, 6> normals = CubeBuilder::normals;

    static void Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos);

    static bool IsFaceVisible(CubeFace face, BlockData near);
    static void BuildFace(CubeFace face, const Cactus& cactus, Vector3i localPos, MeshBuilder& mesh);
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};
