// A chunk's mesh as it is assembled in memory before it goes to the engine in one step: the vertex
// streams and one triangle list per submesh (submesh = atlas index). One builder is shared by every
// chunk build; it is cleared and refilled each time and never shrinks, so refilling allocates
// nothing once it has grown to the largest chunk.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "voxel/Vector3i.h"

namespace engine {
class Mesh;
}

class MeshBuilder {
public:
    std::vector<int>& GetIndices(int index);   // grows the submesh array on demand
    void Clear();                               // keeps the number of submeshes

    // Copies the buffers into `mesh` (a new one when none is given). No vertices: the chunk has no
    // mesh, and nothing is returned.
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh) const;

    // Folds one emitted face (its cell, which face, which block type) into `geometry`. Both the
    // full and the light-only pass do it, so equal values mean the colours fit the vertices.
    void NoteFace(Vector3i worldPos, int face, std::uint16_t blockType) {
        std::uint64_t h = geometry;
        for (std::uint64_t part : {static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.x)),
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.y)),
                                   static_cast<std::uint64_t>(static_cast<std::uint32_t>(worldPos.z)),
                                   static_cast<std::uint64_t>(face), static_cast<std::uint64_t>(blockType)})
            h = (h ^ part) * 0x100000001b3ull;
        geometry = h;
    }

    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Color> colors;
    std::vector<std::vector<int>> indices;

    static constexpr std::uint64_t EMPTY_GEOMETRY = 0xcbf29ce484222325ull;
    std::uint64_t geometry = EMPTY_GEOMETRY;
};
