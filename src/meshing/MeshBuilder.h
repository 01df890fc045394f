// A chunk's mesh as it is assembled in memory before it goes to the engine in one step: the vertex
// streams and one triangle list per submesh (submesh = atlas index). One builder is shared by every
// chunk build; it is cleared and refilled each time and never shrinks, so refilling allocates
// nothing once it has grown to the largest chunk.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Facing.h"
#include "voxel/TextureRect.h"
#include "voxel/Vector3i.h"

namespace engine {
class Mesh;
}

class MeshBuilder {
public:
    // The triangles of submesh `index` whose facing group is found from their corners when the
    // mesh is made (grows the submesh array on demand).
    std::vector<int>& GetIndices(int index);
    // The triangles of submesh `index` that go straight into group `group` (Facing.h): a cube's
    // face knows which way it faces, and whether it is near detail.
    std::vector<int>& GroupIndices(int index, int group);
    void Clear();   // keeps the number of submeshes

    // Copies the buffers into `mesh` (a new one when none is given), each submesh's triangles
    // grouped by the way they face. No vertices: the chunk has no mesh, and nothing is returned.
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh) const;
    // Every triangle of submesh `index` as built, the grouped ones first in group order, then the
    // others in their order.
    std::vector<int> BuiltTriangles(int index) const;

    // Folds one emitted face (its cell, which face, which block type) into `geometry`. Both the
    // full and the light-only pass do it, so equal values mean the colours fit the vertices.
    void NoteFace(Vector3i worldPos, int face, std::uint16_t blockType) {
        geometry = FoldFace(geometry, worldPos, face, blockType);
    }
    // NoteFace on a fingerprint held elsewhere (a builder keeps it in a register over a cell's faces).
    static std::uint64_t FoldFace(std::uint64_t h, Vector3i worldPos, int face, std::uint16_t blockType) {
        for (std::uint64_t part : {static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.x)),
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.y)),
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.z)),
                                   static_cast<std::uint64_t>(face), static_cast<std::uint64_t>(blockType)})
            h = (h ^ part) * 0x100000001b3ull;
        return h;
    }

    // One quad: corners p0..p3 moved by `offset`, their normals, the tile `r` with p0..p3 at
    // (xMax, yMin), (xMax, yMax), (xMin, yMax), (xMin, yMin), and triangles (p2, p1, p0) and
    // (p3, p2, p0) on `list`. Each stream grows by one block copy, not four pushes.
    void AddQuad(std::vector<int>& list, const std::array<engine::Vector3, 4>& corners, engine::Vector3 offset,
                 const std::array<engine::Vector3, 4>& quadNormals, TextureRect r) {
        const int start = static_cast<int>(vertices.size());
        const int triangles[6] = {start + 2, start + 1, start, start + 3, start + 2, start};
        list.insert(list.end(), triangles, triangles + 6);
        const engine::Vector3 moved[4] = {corners[0] + offset, corners[1] + offset, corners[2] + offset,
                                          corners[3] + offset};
        vertices.insert(vertices.end(), moved, moved + 4);
        normals.insert(normals.end(), quadNormals.begin(), quadNormals.end());
        const float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
        const engine::Vector2 tile[4] = {{xMax, yMin}, {xMax, yMax}, {xMin, yMax}, {xMin, yMin}};
        uv.insert(uv.end(), tile, tile + 4);
    }
    void AddColors(const engine::Color* four) { colors.insert(colors.end(), four, four + 4); }

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Color> colors;
    std::vector<std::vector<int>> indices;
    std::vector<std::array<std::vector<int>, engine::kGroups>> grouped;   // as many as `indices`

    static constexpr std::uint64_t EMPTY_GEOMETRY = 0xcbf29ce484222325ull;
    std::uint64_t geometry = EMPTY_GEOMETRY;

private:
    void Grow(int index);
    void Assemble(std::size_t submesh, std::vector<int>& sorted, engine::FacingCounts& counts) const;
    mutable std::vector<std::uint8_t> facingOf_;   // per triangle, while sorting: kept for its capacity
};
