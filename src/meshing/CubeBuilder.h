// Meshes a full cube: each of its six faces is drawn unless the neighbour across it is an opaque
// cube. Geometry never turns; the cell's facing only decides which tile lands on which face. Each
// face goes straight into the mesh's group of the way it faces, except a face between two cubes of
// foliage: inside a leaf canopy, seen only through its gaps from close by, so it is near detail
// (Facing.h), left out further away, where the canopy is drawn with its gaps filled
// (Material::farAlphaCutoff).
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/MathTypes.h"
#include "meshing/BuildContext.h"
#include "meshing/ChunkWindow.h"
#include "meshing/CubeGeometry.h"
#include "meshing/MeshBuilder.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cube.h"
#include "voxel/BlockData.h"
#include "voxel/CubeFace.h"
#include "voxel/Vector3i.h"


class CubeBuilder {
public:
    using Quad = CubeGeometry::Quad;

    static constexpr std::array<CubeFace, 6> faces = CubeGeometry::faces;
    static constexpr std::array<Vector3i, 6> directions = CubeGeometry::directions;
    static constexpr std::array<Quad, 6> vertices = CubeGeometry::vertices;
    static constexpr std::array<Quad, 6> normals = CubeGeometry::normals;
    // directions[i] as a step between cells of a chunk window.
    static constexpr std::array<std::ptrdiff_t, 6> windowSteps = [] {
        std::array<std::ptrdiff_t, 6> steps{};
        for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = ChunkWindow::Step(directions[i]);
        return steps;
    }();

    // The cube at `localPos` of the chunk in the context's window (at `worldPos` in the world).
    static void Build(const BuildContext& context, const Cube& cube, BlockData data, Vector3i localPos,
                      Vector3i worldPos);   // inline: called for every cube cell of a chunk

    static bool IsFaceVisible(BlockData near);
    // The same rule on the window's record of the neighbour: hidden only by an opaque cube.
    static bool IsFaceVisible(std::uint8_t nearKind) { return !(nearKind & ChunkWindow::OPAQUE_CUBE); }
    static void BuildFace(CubeFace face, const Cube& cube, BlockDirection direction, Vector3i localPos,
                          MeshBuilder& mesh, bool nearDetail = false);
    // The facing group of each face's triangles, by CubeFace value (what FacingOf finds from them).
    static const std::array<int, 6> faceGroups;
    // normals[f] packed (VertexPacking::Normal): the same at a face's four corners.
    static const std::array<std::uint32_t, 6> normalWords;
    // The four corner colours of one face, one corner at a time (the chunk build takes all four
    // from its window at once, to the same bits).
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};

inline void CubeBuilder::Build(const BuildContext& context, const Cube& cube, BlockData data, Vector3i localPos,
                               Vector3i worldPos) {
    const ChunkWindow& window = *context.window;
    MeshBuilder& mesh = context.mesh;
    const std::size_t cell = ChunkWindow::IndexOfLocal(localPos.x, localPos.y, localPos.z);
    std::uint64_t geometry = mesh.geometry;   // MeshBuilder::NoteFace, kept in a register
    // All six tests first, without a branch each: most cubes of a chunk are buried and show none.
    unsigned visible = 0;
    for (std::size_t i = 0; i < faces.size(); ++i)
        visible |= static_cast<unsigned>(IsFaceVisible(window.kind[cell + static_cast<std::size_t>(windowSteps[i])])) << i;
    if (!visible) return;
    unsigned inner = 0;
    if (window.kind[cell] & ChunkWindow::FOLIAGE)
        for (std::size_t i = 0; i < faces.size(); ++i)
            inner |= static_cast<unsigned>((window.kind[cell + static_cast<std::size_t>(windowSteps[i])] &
                                            ChunkWindow::FOLIAGE) != 0) << i;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const CubeFace face = faces[i];
        if (!(visible >> i & 1u)) continue;
        geometry = MeshBuilder::FoldFace(geometry, worldPos, static_cast<int>(face), cube.GetTypeIndex());
        if (!context.onlyLight) BuildFace(face, cube, data.GetDirection(), localPos, mesh, inner >> i & 1u);
        std::uint32_t light[4];
        SmoothLight::FaceLight(window, cell, face, light);
        mesh.AddColors(light);
    }
    mesh.geometry = geometry;
}
