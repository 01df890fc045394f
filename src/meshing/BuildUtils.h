// The small toolbox the face builders append triangles and light with, and the light of a cell as a
// vertex colour: red = green = blue = block light / 15, alpha = sun light / 15 (never below 1/15).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "meshing/MeshBuilder.h"
#include "voxel/Map.h"
#include "voxel/TextureRect.h"
#include "voxel/Vector3i.h"

class BuildUtils {
public:
    static void AddIndices(MeshBuilder::Indices& list, std::span<const int> indices, int offset) {
        for (int index : indices) list.push_back(index + offset);
    }
    static void AddFaceColor(MeshBuilder& mesh, std::uint32_t color) { mesh.colors.insert(mesh.colors.end(), 4, color); }
    // Triangles (p2, p1, p0) and (p3, p2, p0).
    static void AddFaceIndices(MeshBuilder::Indices& indices, int start) {
        for (int i : {2, 1, 0, 3, 2, 0}) indices.push_back(start + i);
    }

    static engine::Color GetBlockColor(const Map& map, Vector3i pos) {
        const float l = static_cast<float>(map.GetLightmap().GetLight(pos));
        const float s = static_cast<float>(map.GetSunLightmap().GetLight(pos));
        return {l / 15.0f, l / 15.0f, l / 15.0f, s / 15.0f};
    }
    static engine::Color GetBlockColor(const Map& map, int x, int y, int z) { return GetBlockColor(map, {x, y, z}); }
};
