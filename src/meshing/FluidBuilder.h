// Meshes a liquid cell: one tile on every face, and a face only toward an empty cell, so water
// never shows its sides against anything, not even other water.
#pragma once

#include <array>

#include "meshing/CubeBuilder.h"

struct BuildContext;
class Fluid;

class FluidBuilder {
public:
    using Quad = CubeBuilder::Quad;

    static constexpr std::array<Quad, 6> vertices = CubeBuilder::vertices;
    static constexpr std::array<Quad, 6> normals = CubeBuilder::normals;

    static void Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos);

    static bool IsFaceVisible(BlockData near) { return near.IsEmpty(); }
    static void BuildFace(CubeFace face, const Fluid& fluid, Vector3i localPos, MeshBuilder& mesh);
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};
