#include "meshing/MeshBuilder.h"

#include "engine/render/Mesh.h"

std::vector<int>& MeshBuilder::GetIndices(int index) {
    if (index >= static_cast<int>(indices.size())) indices.resize(static_cast<std::size_t>(index) + 1);
    return indices[static_cast<std::size_t>(index)];
}

void MeshBuilder::Clear() {
    vertices.clear();
    uv.clear();
    normals.clear();
    colors.clear();
    for (std::vector<int>& list : indices) list.clear();
    geometry = EMPTY_GEOMETRY;
}

// Straight into the mesh's own arrays (no allocation once they have grown to this chunk's size),
// the bounds found in the same pass as the copy, and each submesh's triangles sorted into their
// facing groups: the indices are whole triangles of these vertices by construction, so nothing is
// checked again.
std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) const {
    if (vertices.empty()) return nullptr;
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    engine::Mesh::Streams out = mesh->Refill();
    out.vertices.resize(vertices.size());
    engine::Bounds bounds{vertices.front(), vertices.front()};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 v = vertices[i];
        out.vertices[i] = v;
        bounds.min = glm::min(bounds.min, v);
        bounds.max = glm::max(bounds.max, v);
    }
    out.normals.assign(normals.begin(), normals.end());
    out.uv.assign(uv.begin(), uv.end());
    out.colors.assign(colors.begin(), colors.end());
    out.submeshes.resize(indices.size());
    out.facings.resize(indices.size());
    for (std::size_t s = 0; s < indices.size(); ++s) SortByFacing(indices[s], out.submeshes[s], out.facings[s]);
    mesh->Refilled(bounds);
    return mesh;
}

void MeshBuilder::SortByFacing(const std::vector<int>& triangles, std::vector<int>& sorted,
                               engine::FacingCounts& counts) const {
    counts.fill(0);
    const std::size_t count = triangles.size() / 3;
    facingOf_.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        const int* corner = &triangles[t * 3];
        const engine::Facing facing = engine::FacingOf(vertices[static_cast<std::size_t>(corner[0])],
                                                       vertices[static_cast<std::size_t>(corner[1])],
                                                       vertices[static_cast<std::size_t>(corner[2])]);
        facingOf_[t] = static_cast<std::uint8_t>(facing);
        counts[static_cast<std::size_t>(facing)] += 3;
    }
    std::array<std::size_t, engine::kFacings> next{};
    for (std::size_t g = 1; g < next.size(); ++g) next[g] = next[g - 1] + static_cast<std::size_t>(counts[g - 1]);
    sorted.resize(count * 3);
    for (std::size_t t = 0; t < count; ++t) {
        std::size_t& at = next[facingOf_[t]];
        sorted[at] = triangles[t * 3];
        sorted[at + 1] = triangles[t * 3 + 1];
        sorted[at + 2] = triangles[t * 3 + 2];
        at += 3;
    }
}
