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
// light as four samples per corner, every stream pushed vertex by vertex, then handed to a mesh
// as BuildChunk hands its own.
class DenseMesher {
public:
    // The 16 cells of a chunk plus one border cell on each side. Local cell 0 is stored at 1 and
    // local cell 15 at 16, so a look one step out in any direction stays inside the arrays.
    static constexpr int S = 18;

    // Returns null when no quad was emitted, and leaves the passed mesh untouched in that case.
    // Otherwise it refills that mesh, or a new one if none was given. The member arrays are
    // scratch space reused between calls, so one mesher must not build on two threads at once.
    std::shared_ptr<engine::Mesh> Build(std::shared_ptr<engine::Mesh> mesh, const Chunk& chunk) {
        const Map& map = chunk.GetMap();
        const Vector3i origin = chunk.GetPosition() * Chunk::SIZE_X;
        Copy(map, origin);
        vertices.clear();
        normals.clear();
        uv.clear();
        colors.clear();
        // Empties the inner lists but keeps their number, so an atlas seen in an earlier chunk
        // still yields a submesh, with no triangles.
        for (auto& list : indices) list.clear();
        for (int z = 0; z < 16; ++z)
            for (int y = 0; y < 16; ++y) {
                // Rows at world height 0 and below get no faces, but they were copied, so they
                // still hide and light the row above.
                if (origin.y + y < 1) continue;
                for (int x = 0; x < 16; ++x) {
                    const BlockData data = cells[At(x + 1, y + 1, z + 1)];
                    const Block* block = data.GetBlock();
                    // The atlas ID becomes an index in List, so a negative one has to stop here.
                    if (!block || block->GetAtlasID() < 0) continue;
                    Cell(*block, data, {x, y, z});
                }
            }
        if (vertices.empty()) return nullptr;
        if (!mesh) mesh = std::make_shared<engine::Mesh>();
        mesh->Clear();
        mesh->SetVertices(vertices);
        mesh->SetColors(colors);
        mesh->SetNormals(normals);
        mesh->SetUVs(uv);
        mesh->SetSubMeshCount(static_cast<int>(indices.size()));
        for (std::size_t i = 0; i < indices.size(); ++i) mesh->SetTriangles(indices[i], static_cast<int>(i));
        return mesh;
    }

private:
    // x runs fastest, then y, then z: one step along them moves the index by 1, 18 and 324. At(1,
    // 1, 1), the chunk's first own cell, is 343.
    static std::size_t At(int x, int y, int z) { return static_cast<std::size_t>((z * S + y) * S + x); }

    void Copy(const Map& map, Vector3i origin) {
        const Vector3i first = origin - Vector3i(1, 1, 1);
        for (int z = 0; z < S; ++z)
            for (int y = 0; y < S; ++y) {
                // A row along x crosses three chunks, so it is copied as 1 + 16 + 1 cells.
                CopyRow(map, first + Vector3i(0, y, z), 0, y, z, 1);
                CopyRow(map, first + Vector3i(1, y, z), 1, y, z, 16);
                CopyRow(map, first + Vector3i(S - 1, y, z), S - 1, y, z, 1);
            }
    }
    // Looks the chunk up once from the start cell, so all count cells must lie in that one chunk.
    void CopyRow(const Map& map, Vector3i start, int x0, int y, int z, int count) {
        const Vector3i chunkPos = Chunk::ToChunkPosition(start);
        const Chunk* chunk = map.GetChunk(chunkPos);
        const Chunk3D<std::uint8_t>* lights = map.GetLightmap().GetLights().GetChunk(chunkPos);
        for (int i = 0; i < count; ++i) {
            const Vector3i cell = start + Vector3i(i, 0, 0);
            const Vector3i local = Chunk::ToLocalPosition(cell);
            const std::size_t w = At(x0 + i, y, z);
            cells[w] = chunk ? chunk->GetBlockAt(Chunk::IndexOfWorld(cell)) : BlockData{};
            const std::uint8_t stored = lights ? lights->GetUnchecked(Chunk3D<std::uint8_t>::IndexOf(local.x, local.y, local.z)) : 0;
            // Block light has a floor of 1, also where no light chunk exists, so a vertex never
            // drops below 1/15 in its colour channels. Sunlight gets no such floor here.
            block[w] = stored < 1 ? 1 : stored;
            sun[w] = map.GetSunLightmap().GetLight(chunkPos, local, cell.y);
        }
    }

    void Cell(const Block& block, BlockData data, Vector3i local) {
        const std::size_t w = At(local.x + 1, local.y + 1, local.z + 1);
        const engine::Vector3 offset(local);
        // A cross looks at no neighbour: both its quads are emitted whatever stands beside it, all
        // eight vertices lit by its own cell.
        if (block.GetShape() == BlockShape::Cross) {
            const auto& cross = static_cast<const Cross&>(block);
            auto& list = List(block.GetAtlasID());
            const int start = static_cast<int>(vertices.size());
            for (int i : CrossBuilder::indices) list.push_back(start + i);
            for (int v = 0; v < 8; ++v) {
                vertices.push_back(CrossBuilder::vertices[static_cast<std::size_t>(v)] + offset);
                normals.push_back(CrossBuilder::normals[static_cast<std::size_t>(v)]);
            }
            for (int q = 0; q < 2; ++q) PushUV(cross.face);
            // The parameter named block hides the light array of that name, hence this->.
            const float b = static_cast<float>(this->block[w]) / 15.0f, s = static_cast<float>(sun[w]) / 15.0f;
            for (int v = 0; v < 8; ++v) colors.push_back({b, b, b, s});
            return;
        }
        for (std::size_t i = 0; i < 6; ++i) {
            const CubeFace face = CubeBuilder::faces[i];
            const Vector3i d = CubeBuilder::directions[i];
            const BlockData nearData = cells[At(local.x + 1 + d.x, local.y + 1 + d.y, local.z + 1 + d.z)];
            const Block* near = nearData.GetBlock();
            const bool side = face != CubeFace::Top && face != CubeFace::Bottom;
            // Stays false for a shape without a case below, which then emits nothing.
            bool visible = false;
            const std::array<engine::Vector3, 4>* quad = &CubeBuilder::vertices[static_cast<std::size_t>(face)];
            TextureRect tile{};
            switch (block.GetShape()) {
                case BlockShape::Cube:
                    // Only an opaque cube hides a cube's face. Two alpha cubes side by side both
                    // draw the faces between them.
                    visible = !near || near->GetShape() != BlockShape::Cube || near->IsAlpha();
                    tile = static_cast<const Cube&>(block).GetFace(face, data.GetDirection());
                    break;
                case BlockShape::Fluid:
                    visible = nearData.IsEmpty();
                    tile = static_cast<const Fluid&>(block).face;
                    break;
                case BlockShape::Cactus:
                    // Sides are drawn even against an opaque cube; top and bottom are dropped
                    // against an opaque cube or another cactus.
                    visible = side || !near || (near->GetShape() == BlockShape::Cube ? near->IsAlpha()
                                                                                   : near->GetShape() != BlockShape::Cactus);
                    tile = side ? static_cast<const Cactus&>(block).side : static_cast<const Cactus&>(block).slice;
                    quad = &CactusBuilder::vertices[static_cast<std::size_t>(face)];
                    break;
                default: break;
            }
            if (!visible) continue;
            auto& list = List(block.GetAtlasID());
            // Taken before the four vertices are pushed, so the indices point at them: with 8
            // vertices present the quad gets 10, 9, 8, 11, 10, 8.
            const int start = static_cast<int>(vertices.size());
            for (int t : {2, 1, 0, 3, 2, 0}) list.push_back(start + t);
            for (std::size_t c = 0; c < 4; ++c) {
                vertices.push_back((*quad)[c] + offset);
                normals.push_back(CubeBuilder::normals[static_cast<std::size_t>(face)][c]);
            }
            PushUV(tile);
            // The corner goes in without the offset, because Corner reads the signs of its
            // coordinates relative to the cell.
            for (std::size_t c = 0; c < 4; ++c) colors.push_back(Corner(w, (*quad)[c], face));
        }
    }

    // Four samples: the cell in front of the face, the two beside it at the corner, the diagonal;
    // the diagonal is left out when both side cells are opaque.
    engine::Color Corner(std::size_t w, engine::Vector3 v, CubeFace face) const {
        const int sx = v.x >= 0 ? 1 : -1, sy = v.y >= 0 ? 1 : -1, sz = v.z >= 0 ? 1 : -1;
        Vector3i d1, d2, d3;
        // For a top corner with all signs positive, d1 is (0, 1, 0), d2 (1, 1, 0), d3 (0, 1, 1)
        // and the diagonal (1, 1, 1).
        if (face == CubeFace::Top || face == CubeFace::Bottom) d1 = {0, sy, 0}, d2 = {sx, sy, 0}, d3 = {0, sy, sz};
        else if (face == CubeFace::Right || face == CubeFace::Left) d1 = {sx, 0, 0}, d2 = {sx, sy, 0}, d3 = {sx, 0, sz};
        else d1 = {0, 0, sz}, d2 = {sx, 0, sz}, d3 = {0, sy, sz};
        const Vector3i d4(sx, sy, sz);
        // A negative step wraps in the unsigned type, and the addition wraps it back: a step of -1
        // in x gives w - 1.
        auto at = [w](Vector3i d) { return w + static_cast<std::size_t>((d.z * S + d.y) * S + d.x); };
        const std::size_t p1 = at(d1), p2 = at(d2), p3 = at(d3), p4 = at(d4);
        // Each sample is divided before summing. Adding the integers first could round differently
        // and break the bitwise comparison in SameMesh.
        float b = static_cast<float>(block[p1]) / 15.0f + static_cast<float>(block[p2]) / 15.0f +
                  static_cast<float>(block[p3]) / 15.0f;
        float s = static_cast<float>(sun[p1]) / 15.0f + static_cast<float>(sun[p2]) / 15.0f +
                  static_cast<float>(sun[p3]) / 15.0f;
        // With 15 in front and 1 in both side cells, opaque sides give 17/15/3, about 0.38. If
        // either is alpha, a diagonal of 15 lifts it to about 0.53.
        if (!cells[p2].IsAlpha() && !cells[p3].IsAlpha()) {
            b /= 3.0f;
            s /= 3.0f;
        } else {
            b = (b + static_cast<float>(block[p4]) / 15.0f) / 4.0f;
            s = (s + static_cast<float>(sun[p4]) / 15.0f) / 4.0f;
        }
        // Block light fills the three colour channels, sunlight the alpha channel.
        return {b, b, b, s};
    }

    // The order of the four pairs must match the corner order of the vertex tables, since streams
    // are paired by position.
    void PushUV(TextureRect r) {
        const float xMin = r.x, xMax = r.x + r.width, yMin = r.y, yMax = r.y + r.height;
        uv.emplace_back(xMax, yMin);
        uv.emplace_back(xMax, yMax);
        uv.emplace_back(xMin, yMax);
        uv.emplace_back(xMin, yMin);
    }
    // Growing may move the lists, so a reference from an earlier call must not be used after the
    // next one. Atlas 3 on an empty table creates four lists, the first three left empty.
    std::vector<int>& List(int atlas) {
        if (atlas >= static_cast<int>(indices.size())) indices.resize(static_cast<std::size_t>(atlas) + 1);
        return indices[static_cast<std::size_t>(atlas)];
    }

    // Cells and both light arrays share At's indexing, and Copy overwrites all 5832 entries on
    // each build.
    std::vector<BlockData> cells = std::vector<BlockData>(S * S * S);
    std::vector<std::uint8_t> block = std::vector<std::uint8_t>(S * S * S);
    std::vector<std::uint8_t> sun = std::vector<std::uint8_t>(S * S * S);
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Color> colors;
    std::vector<std::vector<int>> indices;
};

// Compares bytes, not values: 0.0 and -0.0 count as different. T must therefore have no padding.
// The empty case skips memcmp, as data() may then be null.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The baseline's mesh against BuildChunk's, stream by stream and submesh by submesh. The shared
// builder keeps the submeshes of earlier chunks (empty ones), so a missing submesh counts as empty.
inline bool SameMesh(const engine::Mesh& a, const engine::Mesh& b) {
    if (!SameBits(a.vertices(), b.vertices()) || !SameBits(a.normals(), b.normals()) || !SameBits(a.uv(), b.uv()) ||
        !SameBits(a.colors(), b.colors()))
        return false;
    // Runs to the larger count, so triangles in a submesh that one mesh lacks are noticed.
    for (int i = 0; i < std::max(a.subMeshCount(), b.subMeshCount()); ++i)
        if (a.GetTriangles(i) != b.GetTriangles(i)) return false;
    return true;
}

