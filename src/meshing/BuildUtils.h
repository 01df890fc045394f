// The small toolbox the face builders append quads with, and the light of a cell as a vertex
// colour: red = green = blue = block light / 15, alpha = sun light / 15 (never below 1/15).
#pragma once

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
    static void AddIndices(std::vector<int>& list, std::span<const int> indices, int offset) {
        for (int index : indices) list.push_back(index + offset);
    }
    static void AddVertices(MeshBuilder& mesh, std::span<const engine::Vector3> vertices, engine::Vector3 offset) {
        for (const engine::Vector3& vertex : vertices) mesh.vertices.push_back(vertex + offset);
    }
    static void AddFaceColor(MeshBuilder& mesh, engine::Color color) {
        for (int i = 0; i < 4; ++i) mesh.colors.push_back(color);
    }
    // Corners p0..p3 of a quad get (xMax, yMin), (xMax, yMax), (xMin, yMax), (xMin, yMin).
    static void AddFaceUV(MeshBuilder& mesh, TextureRect r) {
        const float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
        mesh.uv.emplace_back(xMax, yMin);
        mesh.uv.emplace_back(xMax, yMax);
        mesh.uv.emplace_back(xMin, yMax);
        mesh.uv.emplace_back(xMin, yMin);
    }
    // Triangles (p2, p1, p0) and (p3, p2, p0).
    static void AddFaceIndices(std::vector<int>& indices, int start) {
        for (int i : {2, 1, 0, 3, 2, 0}) indices.push_back(start + i);
    }

    static engine::Color GetBlockColor(const Map& map, Vector3i pos) {
        const float l = static_cast<float>(map.GetLightmap().GetLight(pos));
        const float s = static_cast<float>(map.GetSunLightmap().GetLight(pos));
        return {l / 15.0f, l / 15.0f, l / 15.0f, s / 15.0f};
    }
    static engine::Color GetBlockColor(const Map& map, int x, int y, int z) { return GetBlockColor(map, {x, y, z}); }
};
