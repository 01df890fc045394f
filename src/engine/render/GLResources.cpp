/*
 * Mirrors meshes and textures from main memory into OpenGL objects, keyed by the address of their
 * source and refreshed by comparing version numbers. Prepare() and Texture() look an entry up,
 * reset it when its address now belongs to another object, and upload what is out of date. Entries
 * hold weak pointers, so the cache keeps no source alive; Collect() later drops entries whose
 * source has expired. Float meshes are packed through scratch vectors shared by all uploads. The
 * OpenGL context has to be current in every call, the destructor included.
 */
#include "engine/render/GLResources.h"

#include "engine/core/Debug.h"
#include "engine/render/BufferUpload.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

template <class Index>
void CopyIndices(const std::vector<int>& from, std::uint8_t* to) {
    // `to` has to be aligned for Index and have room for every index; the caller keeps to this by
    // starting each submesh at a multiple of the index size.
    Index* out = reinterpret_cast<Index*>(to);
    for (std::size_t i = 0; i < from.size(); ++i) out[i] = static_cast<Index>(from[i]);
}

// Leaves the buffer names and sizes in `gl` as they were, so the caller must overwrite or erase
// the entry afterwards.
void FreeMesh(GLMesh& gl) {
    glDeleteVertexArrays(1, &gl.vao);
    unsigned buffers[] = {gl.geometry, gl.colors, gl.indices};
    glDeleteBuffers(3, buffers);
    GLMesh::Occlusion& o = gl.occlusion;
    // A submesh whose query was never made holds 0 here. `boxQuery` is not deleted, since it
    // belongs to the occlusion tests.
    for (unsigned query : o.draws)
        if (query) glDeleteQueries(1, &query);
    o = {};
}

}  // namespace

GLResources::GLResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GLResources::~GLResources() {
    for (auto& [key, gl] : meshes_) FreeMesh(gl);
    for (auto& [key, gl] : textures_) glDeleteTextures(1, &gl.id);
    glDeleteTextures(1, &white_);
}

// The pointer returned is to the entry in `meshes_`, so it holds until Collect() erases that
// entry. A null or empty mesh gets no entry at all.
const GLMesh* GLResources::Prepare(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0) return nullptr;
    GLMesh& gl = meshes_[mesh.get()];
    if (gl.source.lock() != mesh) {   // a new mesh, or a new one where a freed one lived
        if (gl.vao) FreeMesh(gl);
        // Starting from a blank entry also drops the old versions and buffer sizes, which would
        // otherwise be taken for those of the new mesh.
        gl = GLMesh{};
        gl.source = mesh;
    }
    if (gl.version != mesh->version()) {
        if (!mesh->StreamsMatch()) {
            // `gl.version` stays behind, so every later call comes through here again;
            // `reportedVersion` keeps the warning to one per bad version.
            if (gl.reportedVersion != mesh->version())
                Debug::LogWarning("Mesh '", mesh->name, "': its streams have different lengths; not drawn");
            gl.reportedVersion = mesh->version();
            return nullptr;
        }
        UploadGeometry(gl, *mesh);
        // Colours follow each geometry upload, because a changed vertex count can change whether
        // they fit.
        UploadColors(gl, *mesh);
    } else if (gl.colorVersion != mesh->colorVersion()) {
        const std::size_t colors = mesh->colorCount();
        if (colors != 0 && colors != mesh->vertexCount()) {
            Debug::LogWarning("Mesh '", mesh->name, "': ", colors, " colours for ", mesh->vertexCount(),
                              " vertices; colours kept");
            // Taking over the version without uploading stops the warning from repeating each
            // call. With 24 vertices and 20 colours, the 24 colours already in the buffer go on
            // being drawn.
            gl.colorVersion = mesh->colorVersion();
        } else {
            UploadColors(gl, *mesh);
        }
    }
    return &gl;
}

void GLResources::UploadGeometry(GLMesh& gl, const Mesh& mesh) {
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.geometry);
        glGenBuffers(1, &gl.colors);
        glGenBuffers(1, &gl.indices);
    }
    const std::span<const PackedVertex> vertices = PackedGeometry(mesh);
    // 65536 vertices have 65535 as their highest index, the largest a 16-bit index can hold; one
    // vertex more needs 32 bits.
    const bool small = vertices.size() <= 65536;
    gl.indexType = small ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    gl.indexSize = small ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    std::size_t total = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) total += mesh.GetTriangles(s).size();
    indexScratch_.resize(total * gl.indexSize);
    gl.submeshes.resize(static_cast<std::size_t>(mesh.subMeshCount()));
    gl.grouped = mesh.subMeshCount() > 0 && mesh.Facings(0) != nullptr;
    int first = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.GetTriangles(s);
        GLMesh::Range& range = gl.submeshes[static_cast<std::size_t>(s)];
        range.first = first;
        range.count = static_cast<int>(triangles.size());
        range.facing.fill(0);
        if (const FacingCounts* facings = mesh.Facings(s)) {
            // Running sums turn the group sizes into boundaries: sizes 6, 0, 12 give 0, 6, 6, 18,
            // so an empty group is a run of no length.
            for (int g = 0; g < kGroups; ++g) range.facing[static_cast<std::size_t>(g + 1)] = range.facing[static_cast<std::size_t>(g)] + (*facings)[static_cast<std::size_t>(g)];
        } else {   // all in Other
            // Boundaries up to Other stay 0 and those after it are the full count, which leaves
            // every other group empty.
            for (int g = static_cast<int>(Facing::Other) + 1; g <= kGroups; ++g) range.facing[static_cast<std::size_t>(g)] = range.count;
        }
        // `first` counts indices, not bytes: after a submesh of 36 indices the next starts at byte
        // 72 with 16-bit indices, at 144 with 32-bit ones.
        std::uint8_t* to = indexScratch_.data() + static_cast<std::size_t>(first) * gl.indexSize;
        if (small) CopyIndices<std::uint16_t>(triangles, to);
        else CopyIndices<std::uint32_t>(triangles, to);
        first += range.count;
    }

    // The vertex array records the attribute pointers and the index buffer binding, so it must be
    // bound before them. It is unbound at the end so that later index buffer bindings do not
    // change it.
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.geometry);
    UploadToBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size_bytes(), gl.geometryBytes, GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // Normals are signed bytes scaled to the range -1 to 1, so 127 reads as 1.0 in the shader.
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    UploadToBuffer(GL_ELEMENT_ARRAY_BUFFER, indexScratch_.data(), indexScratch_.size(), gl.indexBytes, GL_DYNAMIC_DRAW);
    glBindVertexArray(0);
    gl.version = mesh.version();
    ++uploadsLastFrame;
}

// A packed mesh is uploaded as it is; a float one is packed into the scratch buffer first.
std::span<const PackedVertex> GLResources::PackedGeometry(const Mesh& mesh) {
    if (mesh.packed()) return mesh.packedVertices();
    // The scratch buffer is reused, so the returned span holds only until the next float mesh is
    // packed.
    geometryScratch_.resize(mesh.vertices().size());
    VertexPacking::Vertices(mesh.vertices(), mesh.normals(), mesh.uv(), geometryScratch_.data());
    return geometryScratch_;
}

std::span<const std::uint32_t> GLResources::PackedColors(const Mesh& mesh) {
    if (mesh.packed()) return mesh.packedColors();
    colorScratch_.resize(mesh.colors().size());
    VertexPacking::Colors(mesh.colors(), colorScratch_.data());
    return colorScratch_;
}

void GLResources::UploadColors(GLMesh& gl, const Mesh& mesh) {
    // Noted before the early return too, so a mesh without colours is not handled again on each
    // call.
    gl.colorVersion = mesh.colorVersion();
    glBindVertexArray(gl.vao);
    gl.hasColors = mesh.colorCount() != 0 && mesh.colorCount() == mesh.vertexCount();
    if (!gl.hasColors) {
        glDisableVertexAttribArray(3);
        glVertexAttrib4f(3, 1, 1, 1, 1);   // no colours: full light, plain white
        glBindVertexArray(0);
        return;
    }
    const std::span<const std::uint32_t> colors = PackedColors(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gl.colors);
    UploadToBuffer(GL_ARRAY_BUFFER, colors.data(), colors.size_bytes(), gl.colorBytes, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(3);
    // Four bytes a vertex, tightly packed and scaled to 0 to 1: 255 reads as 1.0 and 51 as 0.2.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    glBindVertexArray(0);
}

unsigned GLResources::Texture(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return white_;
    GLTexture& gl = textures_[texture.get()];
    if (gl.source.lock() != texture) {
        if (gl.id) glDeleteTextures(1, &gl.id);
        gl = GLTexture{};
        gl.source = texture;
    }
    if (gl.version != texture->version()) UploadTexture(gl, *texture);
    return gl.id;
}

unsigned GLResources::TextureOf(const Texture2D& texture) {
    auto found = textures_.find(&texture);
    // An expired source means the entry belonged to an earlier texture at this address, so its
    // image must not be handed out.
    if (found == textures_.end() || found->second.source.expired()) return 0;
    return found->second.id;
}

void GLResources::UploadTexture(GLTexture& gl, const Texture2D& texture) {
    if (!gl.id) glGenTextures(1, &gl.id);
    glBindTexture(GL_TEXTURE_2D, gl.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    const bool point = texture.filterMode == FilterMode::Point;
    const int tile = texture.tileSize;
    // The tile size must be a power of two that divides both sides, so that halving always lands
    // on whole pixels within a tile: 16 passes, 12 does not (12 & 11 is 8).
    const bool tiled = tile > 1 && (tile & (tile - 1)) == 0 && texture.width() % tile == 0 &&
                       texture.height() % tile == 0;
    if (texture.mipmaps && tiled) {
        // Level by level within each tile, down to one pixel a tile and no further.
        std::vector<Color32> level = texture.pixels();
        int width = texture.width(), height = texture.height(), last = 0;
        // A 256 by 256 texture with tiles of 16 gets four further levels, 128, 64, 32 and 16 wide;
        // the last has one pixel for each of its 16 by 16 tiles.
        for (int size = tile; size > 1; size /= 2) {
            level = Texture2D::HalfSize(level, width, height);
            width /= 2;
            height /= 2;
            glTexImage2D(GL_TEXTURE_2D, ++last, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // The chain stops short of 1 by 1, and without this limit OpenGL would treat the texture
        // as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last);
    } else if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // With mipmaps, point filtering still picks the nearest texel within a level but blends
    // between two levels. Magnifying has no mipmap modes, so it is chosen separately below.
    const GLint minify = texture.mipmaps ? (point ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR)
                                         : (point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.version = texture.version();
}

void GLResources::Collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) { ++it; continue; }
        // An entry whose mesh never passed the stream check has no vertex array and nothing to
        // free.
        if (it->second.vao) FreeMesh(it->second);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.source.expired()) { ++it; continue; }
        if (it->second.id) glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
    // The count starts over here, so it has to be read before this call.
    uploadsLastFrame = 0;
}

}  // namespace engine
