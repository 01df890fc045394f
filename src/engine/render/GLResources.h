// The OpenGL copies of meshes and textures, made on first draw and refreshed only when the
// version of their source changed (a colour-only change re-uploads only the colours). Entries whose
// mesh or texture is gone are freed by Collect().
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexPacking.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

struct GLMesh {
    std::weak_ptr<const Mesh> source;
    unsigned vao = 0, geometry = 0, colors = 0, indices = 0;
    // The sizes the buffers were made with: a rebuild that fits writes into them in place.
    std::size_t geometryBytes = 0, colorBytes = 0, indexBytes = 0;
    std::uint64_t version = 0, colorVersion = 0;
    std::uint64_t reportedVersion = 0;   // the bad version already reported
    bool hasColors = false;
    unsigned indexType = 0;      // GL_UNSIGNED_SHORT while the vertices fit, else GL_UNSIGNED_INT
    std::size_t indexSize = 0;   // bytes per index
    // A submesh's indices in the buffer; `facing[g]` to `facing[g + 1]` is the run of group g
    // (Facing.h), all of them in group Other for a mesh not grouped.
    struct Range {
        int first = 0, count = 0;
        std::array<int, kGroups + 1> facing{};
    };
    std::vector<Range> submeshes;
    bool grouped = false;   // its triangles came in facing groups: a chunk's mesh

    // What the occlusion tests know of it (OcclusionTests): by which camera it was last in view
    // and in which frame, whether it was hidden then, and the frame of its last queries: of its
    // box when it was hidden, else of its draws.
    struct Occlusion {
        const void* camera = nullptr;
        long frame = -1;
        bool hidden = false;
        long queried = -1;
        unsigned boxQuery = 0;          // the query its box was counted by (the tests' own)
        std::vector<unsigned> draws;    // query objects, one per submesh, made on first use
        std::vector<bool> issued;       // which draws had their query begun in that frame
    };
    mutable Occlusion occlusion;
};

struct GLTexture {
    std::weak_ptr<const Texture2D> source;
    unsigned id = 0;
    std::uint64_t version = 0;
};

class GLResources {
public:
    GLResources();
    ~GLResources();
    GLResources(const GLResources&) = delete;
    GLResources& operator=(const GLResources&) = delete;

    // Uploads what changed; nothing when the mesh's streams do not match (reported once).
    const GLMesh* Prepare(const std::shared_ptr<Mesh>& mesh);
    unsigned Texture(const std::shared_ptr<Texture2D>& texture);   // white when none
    unsigned TextureOf(const Texture2D& texture);   // for the GUI: 0 when never uploaded
    void Collect();

    int uploadsLastFrame = 0;   // full geometry uploads since the last Collect

private:
    void UploadGeometry(GLMesh& gl, const Mesh& mesh);
    void UploadColors(GLMesh& gl, const Mesh& mesh);
    void UploadTexture(GLTexture& gl, const Texture2D& texture);
    std::span<const PackedVertex> PackedGeometry(const Mesh& mesh);
    std::span<const std::uint32_t> PackedColors(const Mesh& mesh);

    std::unordered_map<const Mesh*, GLMesh> meshes_;
    std::unordered_map<const Texture2D*, GLTexture> textures_;
    unsigned white_ = 0;
    std::vector<PackedVertex> geometryScratch_;
    std::vector<std::uint32_t> colorScratch_;   // RGBA, a byte each, in memory order
    std::vector<std::uint8_t> indexScratch_;
};

}  // namespace engine
