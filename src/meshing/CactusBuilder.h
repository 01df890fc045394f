// Meshes a cactus: its four sides sit 1/16 inside the cell and are always drawn; its top and
// bottom hide only against an opaque cube or another cactus, so a stack of cacti reads as one.
#pragma once

#include <array>
#include <cstdint>

#include "meshing/CubeBuilder.h"
#include "voxel/Cactus.h"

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

    // The cactus at `localPos` of the chunk in the context's window (at `worldPos` in the world).
    static void Build(const BuildContext& context, const Cactus& cactus, Vector3i localPos, Vector3i worldPos);

    static bool IsFaceVisible(CubeFace face, BlockData near);
    static bool IsFaceVisible(CubeFace face, std::uint8_t nearKind);   // the same on the window's record
    static void BuildFace(CubeFace face, const Cactus& cactus, Vector3i localPos, MeshBuilder& mesh);
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};

inline void CactusBuilder::Build(const BuildContext& context, const Cactus& cactus, Vector3i localPos, Vector3i worldPos) {
    const ChunkWindow& window = *context.window;
    MeshBuilder& mesh = context.mesh;
    const std::size_t cell = ChunkWindow::IndexOfLocal(localPos.x, localPos.y, localPos.z);
    std::uint64_t geometry = mesh.geometry;   // MeshBuilder::NoteFace, kept in a register
    for (std::size_t i = 0; i < CubeBuilder::faces.size(); ++i) {
        const CubeFace face = CubeBuilder::faces[i];
        const std::uint8_t near = window.kind[cell + static_cast<std::size_t>(CubeBuilder::windowSteps[i])];
        if (!IsFaceVisible(face, near)) continue;
        geometry = MeshBuilder::FoldFace(geometry, worldPos, static_cast<int>(face), cactus.GetTypeIndex());
        if (!context.onlyLight) BuildFace(face, cactus, localPos, mesh);
        std::uint32_t light[4];
        SmoothLight::FaceLight(window, cell, face, light);
        mesh.AddColors(light);
    }
    mesh.geometry = geometry;
}
