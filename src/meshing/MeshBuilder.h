// A chunk's mesh as it is assembled before it goes to the engine in one step: the packed vertices
// and their light, and one triangle list per submesh (submesh = atlas index). One builder is shared
// by every chunk build; it is cleared and refilled each time and never shrinks, so refilling
// allocates nothing once it has grown to the largest chunk. A rebuild borrows the arrays of the
// chunk's own mesh instead (BuildInto), which already have that chunk's size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/DefaultInitAllocator.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Facing.h"
#include "engine/render/VertexPacking.h"
#include "voxel/TextureRect.h"
#include "voxel/Vector3i.h"

namespace engine {
class Mesh;
}

class MeshBuilder {
public:
    using Indices = engine::UnzeroedVector<int>;

    // The triangles of submesh `index` whose facing group is found from their corners when the
    // mesh is made (grows the submesh array on demand).
    Indices& GetIndices(int index);
    // The triangles of submesh `index` that go straight into group `group` (Facing.h): a cube's
    // face knows which way it faces, and whether it is near detail.
    Indices& GroupIndices(int index, int group);
    void Clear();   // keeps the number of submeshes

    // Hands the buffers to `mesh` (a new one when none is given), each submesh's triangles grouped
    // by the way they face. No vertices: the chunk has no mesh, and nothing is returned.
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh);
    // Lends the vertex and colour arrays of `mesh` to the build that follows (and clears them), so
    // that a rebuild writes straight into the arrays the mesh keeps; ToMesh of that mesh gives them
    // back with nothing to copy, and the builder has its own again. Building into another mesh
    // instead leaves the lender empty.
    void BuildInto(engine::Mesh& mesh);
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

    // One quad: its corners (AddCorners) and triangles (p2, p1, p0) and (p3, p2, p0) on `list`.
    void AddQuad(Indices& list, const engine::Vector3* corners, engine::Vector3 offset, std::uint32_t normal,
                 TextureRect r) {
        const int start = static_cast<int>(vertices.size());
        const std::size_t at = list.size();
        list.resize(at + 6);
        int* triangle = &list[at];
        triangle[0] = start + 2, triangle[1] = start + 1, triangle[2] = start;
        triangle[3] = start + 3, triangle[4] = start + 2, triangle[5] = start;
        AddCorners(corners, offset, normal, r);
    }
    // Four corners p0..p3 moved by `offset`, all with the normal word `normal`
    // (VertexPacking::Normal), and the tile `r` with p0..p3 at (xMax, yMin), (xMax, yMax),
    // (xMin, yMax), (xMin, yMin). Packed where they go, as they are made.
    void AddCorners(const engine::Vector3* corners, engine::Vector3 offset, std::uint32_t normal, TextureRect r) {
        const float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
        const float u[4] = {xMax, xMax, xMin, xMin}, v[4] = {yMin, yMax, yMax, yMin};
        const std::size_t at = vertices.size();
        vertices.resize(at + 4);
        engine::PackedVertex* quad = &vertices[at];
        for (int c = 0; c < 4; ++c) {
            quad[c].position[0] = corners[c].x + offset.x;
            quad[c].position[1] = corners[c].y + offset.y;
            quad[c].position[2] = corners[c].z + offset.z;
            quad[c].normal = normal;
            quad[c].uv[0] = u[c];
            quad[c].uv[1] = v[c];
        }
    }
    void AddColors(const std::uint32_t* four) {
        const std::size_t at = colors.size();
        colors.resize(at + 4);
        for (int c = 0; c < 4; ++c) colors[at + static_cast<std::size_t>(c)] = four[c];
    }

    // In the GPU's layout (VertexPacking.h): the mesh takes them as they are.
    engine::UnzeroedVector<engine::PackedVertex> vertices;
    engine::UnzeroedVector<std::uint32_t> colors;   // one light word per vertex (VertexPacking::Light)
    std::vector<Indices> indices;
    std::vector<std::array<Indices, engine::kGroups>> grouped;   // as many as `indices`

    static constexpr std::uint64_t EMPTY_GEOMETRY = 0xcbf29ce484222325ull;
    std::uint64_t geometry = EMPTY_GEOMETRY;

private:
    void Grow(int index);
    void GiveBack();
    void Assemble(std::size_t submesh, std::vector<int>& sorted, engine::FacingCounts& counts) const;
    mutable std::vector<std::uint8_t> facingOf_;   // per triangle, while sorting: kept for its capacity
    engine::Mesh* lender_ = nullptr;   // whose arrays `vertices` and `colors` are, while it lends them
};
