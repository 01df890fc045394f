/*
 * Holds one chunk's vertices, colours and index lists while they are built, then packs them into
 * an engine mesh. Clear empties the lists, and BuildInto can swap in the arrays of the mesh being
 * rebuilt. Faces then fill the lists that GetIndices and GroupIndices hand out, until ToMesh ends
 * the build: it has Assemble order each submesh by facing group and returns borrowed arrays
 * through GiveBack. lender_ records whose arrays are held, so it changes together with each swap.
 */
#include "meshing/MeshBuilder.h"

#include "engine/render/Mesh.h"

#include <algorithm>

// Only widens the two arrays, which keeps them equally long. The resize may move the lists, so a
// reference from an earlier GetIndices or GroupIndices call must not be used after a higher index
// is asked for.
void MeshBuilder::Grow(int index) {
    const std::size_t needed = static_cast<std::size_t>(index) + 1;
    if (indices.size() < needed) indices.resize(needed);
    if (grouped.size() < needed) grouped.resize(needed);
}

MeshBuilder::Indices& MeshBuilder::GetIndices(int index) {
    if (index >= static_cast<int>(indices.size())) Grow(index);
    return indices[static_cast<std::size_t>(index)];
}

MeshBuilder::Indices& MeshBuilder::GroupIndices(int index, int group) {
    if (index >= static_cast<int>(grouped.size())) Grow(index);
    return grouped[static_cast<std::size_t>(index)][static_cast<std::size_t>(group)];
}

// Leaves lender_ as it is, so a loan stays open across a Clear.
void MeshBuilder::Clear() {
    vertices.clear();
    colors.clear();
    for (Indices& list : indices) list.clear();
    for (auto& groups : grouped)
        for (Indices& list : groups) list.clear();
    geometry = EMPTY_GEOMETRY;
}

std::vector<int> MeshBuilder::BuiltTriangles(int index) const {
    std::vector<int> all;
    if (index < 0 || static_cast<std::size_t>(index) >= indices.size()) return all;
    for (const Indices& list : grouped[static_cast<std::size_t>(index)]) all.insert(all.end(), list.begin(), list.end());
    const Indices& rest = indices[static_cast<std::size_t>(index)];
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

// Straight into the mesh's own arrays (no allocation once they have grown to this chunk's size),
// as they were packed, and each submesh's triangles laid out in their
// groups: the indices are whole triangles of these vertices by construction, so nothing is checked
// again.
std::shared_ptr<engine::Mesh> MeshBuilder::ToMesh(std::shared_ptr<engine::Mesh> mesh) {
    // Without the null test, no lender and no mesh would compare equal and count as a loan.
    const bool lent = lender_ && lender_ == mesh.get();
    if (vertices.empty()) {
        GiveBack();   // empty: the lender is dropped
        return nullptr;
    }
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    engine::Mesh::Streams out = mesh->Refill();
    out.submeshes.resize(indices.size());
    out.facings.resize(indices.size());
    for (std::size_t s = 0; s < indices.size(); ++s) Assemble(s, out.submeshes[s], out.facings[s]);
    // Must come before GiveBack, which swaps the built vertices out of the builder; Assemble above
    // reads them too.
    const engine::Bounds bounds = engine::VertexPacking::BoundsOf(vertices);
    if (lent) {
        GiveBack();
    } else {
        out.vertices.assign(vertices.begin(), vertices.end());
        out.colors.assign(colors.begin(), colors.end());
        if (lender_) {   // lent by another mesh: it gets its arrays back empty, and draws nothing
            vertices.clear();
            colors.clear();
            // Taken first, because GiveBack sets lender_ to null.
            engine::Mesh& other = *lender_;
            GiveBack();
            other.Refilled({});
        }
    }
    mesh->Refilled(bounds);
    return mesh;
}

void MeshBuilder::BuildInto(engine::Mesh& mesh) {
    // Closes a loan that is still open; otherwise the swap below would hand the earlier lender's
    // arrays to this mesh.
    GiveBack();
    engine::Mesh::Streams streams = mesh.Refill();
    std::swap(vertices, streams.vertices);
    std::swap(colors, streams.colors);
    vertices.clear();
    colors.clear();
    lender_ = &mesh;
}

void MeshBuilder::GiveBack() {
    if (!lender_) return;
    engine::Mesh::Streams streams = lender_->Refill();
    std::swap(vertices, streams.vertices);
    std::swap(colors, streams.colors);
    lender_ = nullptr;
}

// Per group, the triangles that came grouped, then those of the other list found to face that way.
void MeshBuilder::Assemble(std::size_t submesh, std::vector<int>& sorted, engine::FacingCounts& counts) const {
    const Indices& loose = indices[submesh];
    const auto& groups = grouped[submesh];
    engine::FacingCounts looseCounts{};
    const std::size_t count = loose.size() / 3;
    facingOf_.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        const int* corner = &loose[t * 3];
        const engine::Facing facing = engine::FacingOf(vertices[static_cast<std::size_t>(corner[0])].Position(),
                                                       vertices[static_cast<std::size_t>(corner[1])].Position(),
                                                       vertices[static_cast<std::size_t>(corner[2])].Position());
        facingOf_[t] = static_cast<std::uint8_t>(facing);
        looseCounts[static_cast<std::size_t>(facing)] += 3;
    }
    std::array<std::size_t, engine::kGroups> next{};
    std::size_t total = 0;
    for (std::size_t g = 0; g < next.size(); ++g) {
        counts[g] = static_cast<int>(groups[g].size()) + looseCounts[g];
        // With 6 grouped and 3 loose indices in group 0, and 12 and 6 in group 1, next starts at 6
        // and 21 and total reaches 27: the loose ones fill 6 to 8 and 21 to 26.
        next[g] = total + groups[g].size();   // where this group's loose triangles go
        total += static_cast<std::size_t>(counts[g]);
    }
    sorted.resize(total);
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::copy(groups[g].begin(), groups[g].end(), sorted.begin() + static_cast<std::ptrdiff_t>(at));
        at += static_cast<std::size_t>(counts[g]);
    }
    // Runs in build order, so loose triangles of one group keep their order.
    for (std::size_t t = 0; t < count; ++t) {
        std::size_t& to = next[facingOf_[t]];
        sorted[to] = loose[t * 3];
        sorted[to + 1] = loose[t * 3 + 1];
        sorted[to + 2] = loose[t * 3 + 2];
        to += 3;
    }
}
