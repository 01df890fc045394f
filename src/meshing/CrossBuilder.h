// Meshes a plant: two vertical quads along the cell's diagonals, each drawn from both sides, lit
// flat by the plant's own cell. Always drawn; it hides nothing and nothing hides it.
#pragma once

#include <array>

#include "engine/math/MathTypes.h"
#include "meshing/BuildContext.h"
#include "meshing/ChunkWindow.h"
#include "meshing/MeshBuilder.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cross.h"
#include "voxel/Vector3i.h"

class Map;

class CrossBuilder {
public:
    static constexpr std::array<engine::Vector3, 8> vertices{{
        {-0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
        {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, -0.5f, -0.5f},
    }};
    static constexpr std::array<engine::Vector3, 8> normals{{
        {-0.7f, 0, 0.7f}, {-0.7f, 0, 0.7f}, {-0.7f, 0, 0.7f}, {-0.7f, 0, 0.7f},
        {0.7f, 0, 0.7f}, {0.7f, 0, 0.7f}, {0.7f, 0, 0.7f}, {0.7f, 0, 0.7f},
    }};
    static constexpr std::array<int, 24> indices{2, 1, 0, 3, 2, 0, 0, 2, 3, 0, 1, 2,
                                                 6, 5, 4, 7, 6, 4, 4, 6, 7, 4, 5, 6};

    // The plant at `localPos` of the chunk in the context's window (at `worldPos` in the world).
    static void Build(const BuildContext& context, const Cross& cross, Vector3i localPos, Vector3i worldPos);

    static void BuildCross(const Cross& cross, Vector3i localPos, MeshBuilder& mesh);
    static void BuildCrossLight(const Map& map, Vector3i worldPos, MeshBuilder& mesh);
};

inline void CrossBuilder::Build(const BuildContext& context, const Cross& cross, Vector3i localPos, Vector3i worldPos) {
    MeshBuilder& mesh = context.mesh;
    mesh.NoteFace(worldPos, -1, cross.GetTypeIndex());
    if (!context.onlyLight) BuildCross(cross, localPos, mesh);
    const std::size_t cell = ChunkWindow::IndexOfLocal(localPos.x, localPos.y, localPos.z);
    const float block = SmoothLight::Fraction(context.window->blockLight[cell]);
    const float sun = SmoothLight::Fraction(context.window->sunLight[cell]);
    const std::uint32_t c = engine::VertexPacking::Light(block, sun);   // BuildUtils::GetBlockColor, from the window
    const std::uint32_t light[4] = {c, c, c, c};
    mesh.AddColors(light);
    mesh.AddColors(light);
}
