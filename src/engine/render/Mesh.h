// A mesh as the game fills it: vertex streams (positions, normals, texture coordinates, colours)
// and one triangle list per submesh, each submesh drawn with its own material.
//
// A mesh holds its vertices in one of two forms: float streams, set one by one through the setters,
// or packed in the GPU's own layout (VertexPacking.h), the way a chunk's builder refills it, with
// nothing left to convert on upload. Setting either form empties the other.
//
// Every change bumps a version so the drawing side uploads again only what changed: any geometry
// change bumps version(); SetColors alone bumps only colorVersion(), so a light-only refresh of a
// chunk re-uploads nothing but its colours. Setters copy into storage the mesh keeps, so refilling
// a mesh of the same size allocates nothing.
//
// Front faces: a triangle whose corners run clockwise as seen by the camera (in the world's
// left-handed axes, x right, y up, z forward) is its front; the other side is culled.
#pragma once

#include "engine/core/DefaultInitAllocator.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Bounds.h"
#include "engine/render/Facing.h"
#include "engine/render/VertexPacking.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    // The packed form: vertices and colour words (VertexPacking::Color), empty for a float mesh.
    const UnzeroedVector<PackedVertex>& packedVertices() const { return packedVertices_; }
    const UnzeroedVector<std::uint32_t>& packedColors() const { return packedColors_; }
    bool packed() const { return !packedVertices_.empty(); }
    std::size_t vertexCount() const { return packed() ? packedVertices_.size() : vertices_.size(); }
    std::size_t colorCount() const { return packed() ? packedColors_.size() : colors_.size(); }   // of the form held

    void SetVertices(std::span<const Vector3> vertices);   // also recomputes bounds
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> colors);        // colour-only change
    void SetPackedColors(std::span<const std::uint32_t> colors);   // colour-only, of a packed mesh

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);   // new submeshes start empty; extra ones are dropped

    // Indices must come in threes and each name a vertex already set; a list that does not is
    // reported once and leaves the submesh empty, so a bad build draws nothing instead of garbage.
    void SetTriangles(std::span<const int> triangles, int submesh);
    const std::vector<int>& GetTriangles(int submesh) const;   // empty for a submesh out of range

    void Clear();   // every stream and every submesh emptied; the submesh count becomes 0

    Bounds bounds() const { return bounds_; }   // of the vertices, in the mesh's own space
    void RecalculateBounds();

    std::uint64_t version() const { return version_; }
    std::uint64_t colorVersion() const { return colorVersion_; }

    // True when every stream that is set has one entry per vertex (of the form the mesh holds):
    // what the renderer needs to draw.
    bool StreamsMatch() const;

    // How a builder hands its mesh over: it writes the packed vertices, their colours (none or one
    // each) and every submesh's triangles straight into the mesh's own arrays, which keep their
    // capacity from one rebuild to the next, with each submesh's triangles grouped by facing
    // (Facing.h) and the index count of every group in `facings`, then calls Refilled with the
    // bounds it found. The builder answers for what the setters check: colours of the vertices'
    // length and whole triangles of its vertices. Refill empties the float streams.
    struct Streams {
        UnzeroedVector<PackedVertex>& vertices;
        UnzeroedVector<std::uint32_t>& colors;
        std::vector<std::vector<int>>& submeshes;
        std::vector<FacingCounts>& facings;
    };
    Streams Refill();
    void Refilled(Bounds bounds);

    // The groups of a submesh's triangles by facing; nothing when they are not grouped (a mesh made
    // through the setters), and then every triangle counts as facing any way.
    const FacingCounts* Facings(int submesh) const;

private:
    void DropPacked();
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    UnzeroedVector<PackedVertex> packedVertices_;
    UnzeroedVector<std::uint32_t> packedColors_;
    std::vector<std::vector<int>> submeshes_;
    std::vector<FacingCounts> facings_;   // one per submesh, or none
    Bounds bounds_{};
    std::uint64_t version_ = 1;
    std::uint64_t colorVersion_ = 1;
};

}  // namespace engine
