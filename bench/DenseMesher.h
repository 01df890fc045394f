// A plain chunk mesher for the benchmarks' baselines: the same mesh as ChunkBuilder::BuildChunk,
// bit for bit, made the straightforward way.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "meshing/CactusBuilder.h"
#include "meshing/CrossBuilder.h"
#include "meshing/CubeBuilder.h"
#include "voxel/Cactus.h"
#include "voxel/Chunk.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

// The plain mesher: the chunk and its border copied cell by cell into flat arrays (one chunk
// look-up per row piece), the face rules of each shape written out on those arrays, the corner
// light as four samples per corner, each vertex packed and pushed on its own, each triangle put in
// the group of the way it faces, then copied to a mesh with its box.
class DenseMesher {
public:
    // A chunk's 16 cells plus one border cell on either side, so local coordinate -1 is stored at
    // 0, 0 at 1 and 16 at 17.
    static constexpr int S = 18;

    // The arrays and lists are members reused from call to call, so one mesher serves one Build at
    // a time. A null `mesh` gets a new one. A chunk that yields no vertices returns null and
    // leaves the mesh passed in as it was.
    std::shared_ptr<engine::Mesh> Build(std::shared_ptr<engine::Mesh> mesh, const Chunk& chunk) {
        const Map& map = chunk.GetMap();
        const Vector3i origin = chunk.GetPosition() * Chunk::SIZE_X;
        Copy(map, origin);
        vertices.clear();
        colors.clear();
        // Only the inner lists are emptied. The outer vectors keep the size reached by earlier
        // chunks, so a later mesh can carry empty submeshes for atlases it does not use.
        for (auto& groups : cubeGroups)
            for (auto& list : groups) list.clear();
        for (auto& groups : otherGroups)
            for (auto& list : groups) list.clear();
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y) {
                // Cells below world height 1 get no faces of their own, but they are still in the
                // arrays and so still hide and light their neighbours' faces.
                if (origin.y + y < 1) continue;
                for (int x = 0; x < 16; ++x) {
                    const BlockData data = cells[At(x + 1, y + 1, z + 1)];
                    const Block* block = data.GetBlock();
                    // The atlas ID becomes an index into the groups in PushTriangle, so a negative
                    // one must not get past this point.
                    if (!block || block->GetAtlasID() < 0) continue;
                    Cell(*block, data, {x, y, z});
                }
            }
        if (vertices.empty()) return nullptr;
        if (!mesh) mesh = std::make_shared<engine::Mesh>();
        engine::Mesh::Streams out = mesh->Refill();
        out.vertices.assign(vertices.begin(), vertices.end());
        out.colors.assign(colors.begin(), colors.end());
        // A submesh's index is the atlas ID. PushTriangle grows both group vectors together, so
        // the size of one holds for the other.
        out.submeshes.assign(cubeGroups.size(), {});
        out.facings.assign(cubeGroups.size(), {});
        for (std::size_t s = 0; s < cubeGroups.size(); ++s)
            for (std::size_t g = 0; g < engine::kGroups; ++g) {
                for (const auto* list : {&cubeGroups[s][g], &otherGroups[s][g]})
                    out.submeshes[s].insert(out.submeshes[s].end(), list->begin(), list->end());
                // This counts indices, not triangles: two quads facing the same way add 12.
                out.facings[s][g] = static_cast<int>(cubeGroups[s][g].size() + otherGroups[s][g].size());
            }
        // The box starts from a real vertex, which the return above guarantees, so it does not
        // stretch to the origin for nothing. Positions are read back from the packed vertices, so
        // the box fits what the mesh holds.
        engine::Bounds box{vertices.front().Position(), vertices.front().Position()};
        for (const engine::PackedVertex& v : vertices) {
            box.min = glm::min(box.min, v.Position());
            box.max = glm::max(box.max, v.Position());
        }
        mesh->Refilled(box);
        return mesh;
    }

private:
    // x runs fastest, then y, then z: a step in x moves the index by 1, in y by 18, in z by 324.
    static std::size_t At(int x, int y, int z) { return static_cast<std::size_t>((z * S + y) * S + x); }

    void Copy(const Map& map, Vector3i origin) {
        const Vector3i first = origin - Vector3i(1, 1, 1);
        for (int z = 0; z < S; ++z)
            for (int y = 0; y < S; ++y) {
                // A row of 18 crosses three chunks, so it is copied as world x origin - 1, then
                // origin to origin + 15, then origin + 16. Each piece stays inside one chunk.
                CopyRow(map, first + Vector3i(0, y, z), 0, y, z, 1);
                CopyRow(map, first + Vector3i(1, y, z), 1, y, z, 16);
                CopyRow(map, first + Vector3i(S - 1, y, z), S - 1, y, z, 1);
            }
    }
    // The chunk is looked up from `start` alone, so all `count` cells must lie in that same chunk.
    void CopyRow(const Map& map, Vector3i start, int x0, int y, int z, int count) {
        const Vector3i chunkPos = Chunk::ToChunkPosition(start);
        const Chunk* chunk = map.GetChunk(chunkPos);
        const Chunk3D<std::uint8_t>* lights = map.GetLightmap().GetLights().GetChunk(chunkPos);
        for (int i = 0; i < count; ++i) {
            const Vector3i cell = start + Vector3i(i, 0, 0);
            const Vector3i local = Chunk::ToLocalPosition(cell);
            const std::size_t w = At(x0 + i, y, z);
            // Where no chunk exists the cell reads as empty, so faces at the edge of the loaded
            // map are drawn.
            cells[w] = chunk ? chunk->GetBlockAt(Chunk::IndexOfWorld(cell)) : BlockData{};
            const std::uint8_t stored = lights ? lights->GetUnchecked(Chunk3D<std::uint8_t>::IndexOf(local.x, local.y, local.z)) : 0;
            // Block light has a floor of 1: a stored 0, or a missing light chunk, counts as 1,
            // which is 1/15 at a corner. Sunlight gets no such floor here.
            block[w] = stored < 1 ? 1 : stored;
            sun[w] = map.GetSunLightmap().GetLight(chunkPos, local, cell.y);
        }
    }

    // Adds one block's geometry. A cross goes in whole, without asking its neighbours; other
    // shapes go face by face. Every path pushes as many colours as vertices, which keeps the two
    // streams parallel.
    void Cell(const Block& block, BlockData data, Vector3i local) {
        const std::size_t w = At(local.x + 1, local.y + 1, local.z + 1);
        const engine::Vector3 offset(local);
        if (block.GetShape() == BlockShape::Cross) {
            const auto& cross = static_cast<const Cross&>(block);
            const int start = static_cast<int>(vertices.size());
            // Vertices 0 to 3 are the first quad and 4 to 7 the second: v / 4 picks the normal and
            // v % 4 the corner of the tile. Vertex 6 takes normal 1 and corner 2.
            for (int v = 0; v < 8; ++v)
                PushVertex(CrossBuilder::vertices[static_cast<std::size_t>(v)] + offset, crossNormals[v / 4], cross.face, v % 4);
            for (std::size_t t = 0; t < CrossBuilder::indices.size(); t += 3)
                PushTriangle(block.GetAtlasID(), start, &CrossBuilder::indices[t], false, false);
            // All eight vertices take the light of the plant's own cell, with no corner averaging.
            // `this->` is needed because the parameter `block` hides the light array.
            const float b = static_cast<float>(this->block[w]) / 15.0f, s = static_cast<float>(sun[w]) / 15.0f;
            for (int v = 0; v < 8; ++v) colors.push_back(engine::VertexPacking::Light(b, s));
            return;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const CubeFace face = CubeBuilder::faces[i];
            const Vector3i d = CubeBuilder::directions[i];
            // For a cell at the chunk's edge this reads the border: local x = 15 looking towards
            // +x lands on index 17.
            const BlockData nearData = cells[At(local.x + 1 + d.x, local.y + 1 + d.y, local.z + 1 + d.z)];
            const Block* near = nearData.GetBlock();
            const bool side = face != CubeFace::Top && face != CubeFace::Bottom;
            bool visible = false;
            const std::array<engine::Vector3, 4>* quad = &CubeBuilder::vertices[static_cast<std::size_t>(face)];
            TextureRect tile{};
            switch (block.GetShape()) {
                case BlockShape::Cube:
                    // Only an opaque cube hides a cube's face, so two alpha cubes side by side
                    // both draw the face between them.
                    visible = !near || near->GetShape() != BlockShape::Cube || near->IsAlpha();
                    tile = static_cast<const Cube&>(block).GetFace(face, data.GetDirection());
                    break;
                case BlockShape::Fluid:
                    // A fluid shows a face only towards an empty cell, so none appears between two
                    // fluid cells or against a solid block.
                    visible = nearData.IsEmpty();
                    tile = static_cast<const Fluid&>(block).face;
                    break;
                case BlockShape::Cactus:
                    // A cactus always draws its sides. Its top and bottom are hidden by an opaque
                    // cube or by another cactus, but not by a cross or a fluid.
                    visible = side || !near || (near->GetShape() == BlockShape::Cube ? near->IsAlpha()
                                                                                   : near->GetShape() != BlockShape::Cactus);
                    tile = side ? static_cast<const Cactus&>(block).side : static_cast<const Cactus&>(block).slice;
                    quad = &CactusBuilder::vertices[static_cast<std::size_t>(face)];
                    break;
                default: break;
            }
            if (!visible) continue;
            const bool cube = block.GetShape() == BlockShape::Cube;
            const bool inner = cube && static_cast<const Cube&>(block).foliage && near &&
                               near->GetShape() == BlockShape::Cube && static_cast<const Cube*>(near)->foliage;
            // Index of the quad's first vertex, taken before the push. The vertices must go in
            // before the triangles, because PushTriangle reads their positions back to find the
            // facing.
            const int start = static_cast<int>(vertices.size());
            for (std::size_t c = 0; c < 4; ++c)
                PushVertex((*quad)[c] + offset, CubeBuilder::normalWords[static_cast<std::size_t>(face)], tile, static_cast<int>(c));
            // Two triangles sharing the diagonal from corner 0 to corner 2. With `start` = 8 they
            // become 10, 9, 8 and 11, 10, 8.
            static constexpr int quadTriangles[6] = {2, 1, 0, 3, 2, 0};
            for (int t = 0; t < 6; t += 3) PushTriangle(block.GetAtlasID(), start, &quadTriangles[t], cube, inner);
            for (std::size_t c = 0; c < 4; ++c) {
                const engine::Color light = Corner(w, (*quad)[c], face);
                colors.push_back(engine::VertexPacking::Light(light.r, light.a));
            }
        }
    }

    // Four samples: the cell in front of the face, the two beside it at the corner, the diagonal;
    // the diagonal is left out when both side cells are opaque.
    engine::Color Corner(std::size_t w, engine::Vector3 v, CubeFace face) const {
        // `v` is the corner before the cell's offset is added, so its signs tell which way the
        // corner lies from the cell. With the offset in, nearly every sign would be positive.
        const int sx = v.x >= 0 ? 1 : -1, sy = v.y >= 0 ? 1 : -1, sz = v.z >= 0 ? 1 : -1;
        Vector3i d1, d2, d3;
        // d1 is the cell in front, d2 and d3 the two beside it. For a top corner with all signs
        // positive they are (0, 1, 0), (1, 1, 0) and (0, 1, 1), and the diagonal is (1, 1, 1).
        if (face == CubeFace::Top || face == CubeFace::Bottom) d1 = {0, sy, 0}, d2 = {sx, sy, 0}, d3 = {0, sy, sz};
        else if (face == CubeFace::Right || face == CubeFace::Left) d1 = {sx, 0, 0}, d2 = {sx, sy, 0}, d3 = {sx, 0, sz};
        else d1 = {0, 0, sz}, d2 = {sx, 0, sz}, d3 = {0, sy, sz};
        const Vector3i d4(sx, sy, sz);
        // A negative step wraps when cast to unsigned, and the addition wraps it back: (-1, 0, 0)
        // gives w - 1. `w` is always an inner cell, so one step each way stays inside the arrays.
        auto at = [w](Vector3i d) { return w + static_cast<std::size_t>((d.z * S + d.y) * S + d.x); };
        const std::size_t p1 = at(d1), p2 = at(d2), p3 = at(d3), p4 = at(d4);
        // Each sample is divided before summing. Another order could round differently, and
        // SameMesh compares the packed colours bit for bit.
        float b = static_cast<float>(block[p1]) / 15.0f + static_cast<float>(block[p2]) / 15.0f +
                  static_cast<float>(block[p3]) / 15.0f;
        float s = static_cast<float>(sun[p1]) / 15.0f + static_cast<float>(sun[p2]) / 15.0f +
                  static_cast<float>(sun[p3]) / 15.0f;
        // With block light 15 in front and 1 in both side cells, two opaque sides give 17 / 45,
        // about 0.38. Otherwise a diagonal of 15 joins in and gives 32 / 60, about 0.53.
        if (!cells[p2].IsAlpha() && !cells[p3].IsAlpha()) {
            b /= 3.0f;
            s /= 3.0f;
        } else {
            b = (b + static_cast<float>(block[p4]) / 15.0f) / 4.0f;
            s = (s + static_cast<float>(sun[p4]) / 15.0f) / 4.0f;
        }
        return {b, b, b, s};
    }

    // Corner `c` (p0..p3) of a quad with tile `r`: p0..p3 at (xMax, yMin), (xMax, yMax), (xMin, yMax), (xMin, yMin).
    void PushVertex(engine::Vector3 p, std::uint32_t normal, TextureRect r, int c) {
        const float u = c < 2 ? r.x + r.width : r.x, v = c == 0 || c == 3 ? r.y : r.y + r.height;
        vertices.push_back({{p.x, p.y, p.z}, normal, {u, v}});
    }
    // A triangle into the group of the way it faces: a cube's among the cubes' triangles, which come
    // first in each group, and those between two cubes of foliage as near detail.
    void PushTriangle(int atlas, int start, const int* corners, bool cube, bool nearDetail) {
        // Submeshes appear on demand: a first block with atlas 2 makes three, of which 0 and 1
        // stay empty.
        if (atlas >= static_cast<int>(cubeGroups.size())) {
            cubeGroups.resize(static_cast<std::size_t>(atlas) + 1);
            otherGroups.resize(static_cast<std::size_t>(atlas) + 1);
        }
        const int a = start + corners[0], b = start + corners[1], c = start + corners[2];
        auto at = [this](int i) { return vertices[static_cast<std::size_t>(i)].Position(); };
        // Near detail uses the same facings, shifted by kNearDetail, so the sum must stay below
        // kGroups.
        const int group = static_cast<int>(engine::FacingOf(at(a), at(b), at(c))) + (nearDetail ? engine::kNearDetail : 0);
        auto& list = (cube ? cubeGroups : otherGroups)[static_cast<std::size_t>(atlas)][static_cast<std::size_t>(group)];
        list.insert(list.end(), {a, b, c});
    }

    // `cells`, `block` and `sun` share the index from At and hold the chunk copied last. Copy
    // overwrites every entry, so nothing needs clearing between chunks.
    std::vector<BlockData> cells = std::vector<BlockData>(S * S * S);
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(S * S * S);
    std::vector<std::uint8_t> sun = std::vector<std::uint8_t>(S * S * S);
    std::vector<engine::PackedVertex> vertices;
    std::vector<std::uint32_t> colors;
    std::vector<std::array<std::vector<int>, engine::kGroups>> cubeGroups, otherGroups;   // per submesh and group
    const std::array<std::uint32_t, 2> crossNormals{engine::VertexPacking::Normal(CrossBuilder::normals[0]),
                                                    engine::VertexPacking::Normal(CrossBuilder::normals[4])};
};

template <class T, class A, class B>
bool SameBits(const std::vector<T, A>& a, const std::vector<T, B>& b) {
    // Bytes are compared, not values, so 0.0f and -0.0f count as different. Empty vectors skip
    // memcmp, since their data pointer may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The baseline's mesh against BuildChunk's, stream by stream and submesh by submesh. The shared
// builder keeps the submeshes of earlier chunks (empty ones), so a missing submesh counts as empty.
inline bool SameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    if (!SameBits(a.packedVertices(), b.packedVertices()) || !SameBits(a.packedColors(), b.packedColors())) return false;
    // Running to the larger count means that triangles in a submesh only one mesh has still make
    // the meshes differ.
    for (int i = 0; i < std::max(a.subMeshCount(), b.subMeshCount()); ++i) {
        if (a.GetTriangles(i) != b.GetTriangles(i)) return false;
        const engine::FacingCounts none{};
        const engine::FacingCounts& fa = a.Facings(i) ? *a.Facings(i) : none;
        const engine::FacingCounts& fb = b.Facings(i) ? *b.Facings(i) : none;
        if (fa != fb) return false;
    }
    return a.bounds().min == b.bounds().min && a.bounds().max == b.bounds().max;
}

