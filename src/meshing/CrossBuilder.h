// Meshes a plant: two vertical quads along the cell's diagonals, each drawn from both sides, lit
// flat by the plant's own cell. Always drawn; it hides nothing and nothing hides it.
#pragma once

#include <array>

#include "engine/math/MathTypes.h"
#include "voxel/Vector3i.h"

class Cross;
struct BuildContext;
class Map;
class MeshBuilder;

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

    static void Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos);

    static void BuildCross(const Cross& cross, Vector3i localPos, MeshBuilder& mesh);
    static void BuildCrossLight(const Map& map, Vector3i worldPos, MeshBuilder& mesh);
};
