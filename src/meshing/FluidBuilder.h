// Meshes a liquid cell: one tile on every face, and a face only toward an empty cell, so water
// never shows its sides against anything, not even other water.
#pragma once

#include <array>
#include <cstdint>

#include "meshing/CubeBuilder.h"
#include "voxel/Fluid.h"

class FluidBuilder {
public:
    using Quad = CubeBuilder::Quad;

    static constexpr std::array<Quad, 6> vertices = CubeBuilder::vertices;
    static constexpr std::array<Quad, 6> normals = CubeBuilder::normals;

    // The liquid at `localPos` of the chunk in the context's window (at `worldPos` in the world).
    static void Build(const BuildContext& context, const Fluid& fluid, Vector3i localPos, Vector3i worldPos);

    static bool IsFaceVisible(BlockData near) { return near.IsEmpty(); }
    static bool IsFaceVisible(std::uint8_t nearKind) { return nearKind & ChunkWindow::AIR; }   // on the window's record
    static void BuildFace(CubeFace face, const Fluid& fluid, Vector3i localPos, MeshBuilder& mesh);
    static void BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos);
};

inline void FluidBuilder::Build(const BuildContext& context, const Fluid& fluid, Vector3i localPos, Vector3i worldPos) {
    const ChunkWindow& window = *context.window;
    MeshBuilder& mesh = context.mesh;
    const std::size_t cell = ChunkWindow::IndexOfLocal(localPos.x, localPos.y, localPos.z);
    std::uint64_t geometry = mesh.geometry;   // MeshBuilder::NoteFace, kept in a register
    for (std::size_t i = 0; i < CubeBuilder::faces.size(); ++i) {
        const CubeFace face = CubeBuilder::faces[i];
        if (!IsFaceVisible(window.kind[cell + static_cast<std::size_t>(CubeBuilder::windowSteps[i])]))
            continue;
        geometry = MeshBuilder::FoldFace(geometry, worldPos, static_cast<int>(face), fluid.GetTypeIndex());
        if (!context.onlyLight) BuildFace(face, fluid, localPos, mesh);
        std::uint32_t light[4];
        SmoothLight::FaceLight(window, cell, face, light);
        mesh.AddColors(light);
    }
    mesh.geometry = geometry;
}
