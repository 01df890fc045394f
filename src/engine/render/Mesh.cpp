/*
 * Holds a mesh's vertex data in one of two forms, separate float streams or packed vertices and
 * colours, along with its submesh triangles and bounds. Setting positions, normals or texture
 * coordinates drops the packed form, while Refill() empties the float one before packed data is
 * filled in and Refilled() completes the change. Geometry and colours have separate version
 * counters, raised by each change, so that a reader can tell a change of colours alone from a full
 * one.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {

namespace {

template <typename T, typename Allocator>
void CopyInto(std::vector<T, Allocator>& target, std::span<const T> source) {
    target.assign(source.begin(), source.end());
}

const std::vector<int>& EmptyTriangles() {
    // Static, so that the reference handed out stays valid after the call.
    static const std::vector<int> empty;
    return empty;
}

}  // namespace

void Mesh::DropPacked() {
    packedVertices_.clear();
    packedColors_.clear();
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    DropPacked();
    CopyInto(vertices_, vertices);
    RecalculateBounds();
    ++version_;
}

// After Refill() the float positions are empty, so on a packed mesh this leaves no vertices until
// SetVertices() is called.
void Mesh::SetNormals(std::span<const Vector3> normals) {
    DropPacked();
    CopyInto(normals_, normals);
    ++version_;
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
    DropPacked();
    CopyInto(uv_, uv);
    ++version_;
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (packed()) {   // the float colours of packed vertices: what the renderer would be given
        packedColors_.resize(colors.size());
        VertexPacking::Colors(colors, packedColors_.data());
    } else {
        CopyInto(colors_, colors);
    }
    ++colorVersion_;
}

void Mesh::SetPackedColors(std::span<const std::uint32_t> colors) {
    CopyInto(packedColors_, colors);
    ++colorVersion_;
}

void Mesh::SetSubMeshCount(int count) {
    // Facing counts describe the old triangle lists; without them the mesh counts as ungrouped.
    facings_.clear();
    submeshes_.resize(static_cast<std::size_t>(std::max(count, 0)));
    ++version_;
}

void Mesh::SetTriangles(std::span<const int> triangles, int submesh) {
    if (submesh < 0) {
        Debug::LogWarning("Mesh '", name, "': submesh ", submesh, " does not exist");
        return;
    }
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    facings_.clear();
    auto& list = submeshes_[static_cast<std::size_t>(submesh)];
    // Indices are checked against the vertices present now, so the vertices have to be set first.
    // With 24 vertices, indices 0 to 23 pass; a list of 7 indices fails as it is not whole
    // triangles.
    const int count = static_cast<int>(vertexCount());
    const bool valid = triangles.size() % 3 == 0 &&
                       std::all_of(triangles.begin(), triangles.end(),
                                   [count](int i) { return i >= 0 && i < count; });
    if (!valid) {
        Debug::LogWarning("Mesh '", name, "': triangles of submesh ", submesh,
                          " are not whole triangles of its ", count, " vertices; the submesh is left empty");
        list.clear();
    } else {
        list.assign(triangles.begin(), triangles.end());
    }
    ++version_;
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || submesh >= subMeshCount()) return EmptyTriangles();
    return submeshes_[static_cast<std::size_t>(submesh)];
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    DropPacked();
    submeshes_.clear();
    facings_.clear();
    bounds_ = {};
    ++version_;
    ++colorVersion_;
}

Mesh::Streams Mesh::Refill() {
    // The packed streams, submeshes and facing counts are not cleared here and still hold their
    // former contents.
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    return {packedVertices_, packedColors_, submeshes_, facings_};
}

void Mesh::Refilled(Bounds bounds) {
    // Facing counts are kept only when there is one set per submesh; otherwise Facings() gives
    // null for each.
    if (facings_.size() != submeshes_.size()) facings_.clear();
    bounds_ = bounds;
    ++version_;
    ++colorVersion_;
}

const FacingCounts* Mesh::Facings(int submesh) const {
    if (submesh < 0 || static_cast<std::size_t>(submesh) >= facings_.size()) return nullptr;
    return &facings_[static_cast<std::size_t>(submesh)];
}

void Mesh::RecalculateBounds() {
    if (packed()) {
        bounds_ = VertexPacking::BoundsOf(packedVertices_);
        return;
    }
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values 5
    // and 8 give 5 to 8, not 0 to 8.
    Bounds b{vertices_.front(), vertices_.front()};
    for (const Vector3& v : vertices_) {
        b.min = glm::min(b.min, v);
        b.max = glm::max(b.max, v);
    }
    bounds_ = b;
}

bool Mesh::StreamsMatch() const {
    const std::size_t n = vertexCount();
    // An empty stream counts as absent, not as a mismatch.
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    // Normals and texture coordinates lie inside each packed vertex, so only the colours can
    // differ in number.
    if (packed()) return fits(colorCount());
    return fits(normals_.size()) && fits(uv_.size()) && fits(colors_.size());
}

}  // namespace engine
