// One chunk and its one-cell border copied out of the map into flat arrays of 18 x 18 x 18 cells:
// for each cell what the face builders ask of a neighbour (air, an opaque cube, a cactus, no
// block type at all) and what the corner light samples (both light levels, 1..15 each, and the
// see-through flag). A chunk build fills it once, chunk by chunk of the 27 it touches, so that
// its tens of thousands of neighbour and corner reads are plain array reads at fixed strides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "voxel/Block.h"
#include "voxel/Chunk.h"
#include "voxel/Chunk2D.h"
#include "voxel/Chunk3D.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class ChunkWindow {
public:
    static constexpr int SIZE = Chunk::SIZE_X + 2;
    static constexpr std::size_t CELLS = static_cast<std::size_t>(SIZE) * SIZE * SIZE;

    // What a cell is, as the face builders' rules see it.
    enum Kind : std::uint8_t {
        AIR = 1,           // type 0: empty
        NO_TYPE = 2,       // a type index whose block type is gone: no block, but not empty
        OPAQUE_CUBE = 4,   // a cube that is not see-through: hides faces of cubes and cacti
        CACTUS = 8,
        SEE_THROUGH = 16,  // air or a see-through block: the corner light looks past it
        FOLIAGE = 32,      // a cube of leaves (Cube::foliage)
    };

    static constexpr std::ptrdiff_t Step(Vector3i d) { return (d.z * SIZE + d.y) * SIZE + d.x; }
    static constexpr std::ptrdiff_t Step(int x, int y, int z) { return Step({x, y, z}); }

    // Window index of a cell of the chunk itself, local 0..15.
    static constexpr std::size_t IndexOfLocal(int x, int y, int z) {
        return static_cast<std::size_t>(((z + 1) * SIZE + (y + 1)) * SIZE + (x + 1));
    }

    // True for the chunk's own cells (all 26 neighbours are then in the window).
    bool ContainsWithNeighbours(Vector3i cell) const {
        const Vector3i d = cell - origin;
        return static_cast<unsigned>(d.x) < 16u && static_cast<unsigned>(d.y) < 16u && static_cast<unsigned>(d.z) < 16u;
    }
    std::size_t IndexOf(Vector3i cell) const {
        const Vector3i d = cell - origin + Vector3i(1, 1, 1);
        return static_cast<std::size_t>((d.z * SIZE + d.y) * SIZE + d.x);
    }

    // The chunk at chunk coordinates `chunkPos` and its border.
    void Fill(const Map& map, Vector3i chunkPos) {
        origin = chunkPos * Chunk::SIZE_X;
        cache.fill(CacheEntry{});
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const Chunk2D<std::int16_t>* rays =
                    map.GetSunLightmap().GetRays().GetChunk(chunkPos.x + dx, chunkPos.z + dz);
                for (int dy = -1; dy <= 1; ++dy) FillPiece(map, chunkPos + Vector3i(dx, dy, dz), {dx, dy, dz}, rays);
            }
    }

    std::array<std::uint8_t, CELLS> kind{};
    std::array<std::uint8_t, CELLS> blockLight{};
    std::array<std::uint8_t, CELLS> sunLight{};
    Vector3i origin;   // world position of the chunk's first cell

private:
    struct CacheEntry {
        std::uint16_t type = 0;
        std::uint8_t kind = AIR | SEE_THROUGH;
    };

    static std::uint8_t KindOf(std::uint16_t type) {
        if (type == 0) return AIR | SEE_THROUGH;
        const Block* block = Block::FromTypeIndex(type);
        if (!block) return NO_TYPE | SEE_THROUGH;
        std::uint8_t k = block->IsAlpha() ? SEE_THROUGH : 0;
        if (block->GetShape() == BlockShape::Cube && !block->IsAlpha()) k |= OPAQUE_CUBE;
        if (block->GetShape() == BlockShape::Cactus) k |= CACTUS;
        if (block->GetShape() == BlockShape::Cube && static_cast<const Cube*>(block)->foliage) k |= FOLIAGE;
        return k;
    }
    // Few block types meet in one chunk: a small table keyed by the low bits of the type index
    // saves following the type's pointer for every cell.
    std::uint8_t CachedKind(std::uint16_t type) {
        CacheEntry& entry = cache[type & (CACHE_SIZE - 1)];
        if (entry.type != type) entry = {type, KindOf(type)};
        return entry.kind;
    }

    // The part of the window that lies in the chunk at `piecePos`, the neighbour `d` away.
    void FillPiece(const Map& map, Vector3i piecePos, Vector3i d, const Chunk2D<std::int16_t>* rays) {
        auto range = [](int di, int& first, int& last, int& local) {
            if (di < 0) first = 0, last = 0, local = 15;
            else if (di == 0) first = 1, last = 16, local = 0;
            else first = 17, last = 17, local = 0;
        };
        int x0, x1, lx0, y0, y1, ly0, z0, z1, lz0;
        range(d.x, x0, x1, lx0);
        range(d.y, y0, y1, ly0);
        range(d.z, z0, z1, lz0);
        const Chunk* chunk = map.GetChunk(piecePos);
        const Chunk3D<std::uint8_t>* lights = map.GetLightmap().GetLights().GetChunk(piecePos);
        const std::uint8_t noLight = map.GetLightmap().GetLights().GetDefaultValue();
        const Chunk3D<std::uint8_t>* sun = map.GetSunLightmap().GetLights().GetChunk(piecePos);
        const int baseY = piecePos.y * Chunk::SIZE_Y;
        for (int z = z0, lz = lz0; z <= z1; ++z, ++lz)
            for (int y = y0, ly = ly0; y <= y1; ++y, ++ly) {
                const int worldY = baseY + ly;
                const std::size_t w = static_cast<std::size_t>((z * SIZE + y) * SIZE + x0);
                const std::size_t c = Chunk3D<std::uint8_t>::IndexOf(lx0, ly, lz);
                const int count = x1 - x0 + 1;
                // One plain loop per array, so the light copies run many cells a step.
                if (chunk) {
                    for (int i = 0; i < count; ++i)
                        kind[w + i] = CachedKind(chunk->GetBlockAt(c + static_cast<std::size_t>(i)).GetTypeIndex());
                } else {
                    for (int i = 0; i < count; ++i) kind[w + i] = AIR | SEE_THROUGH;
                }
                for (int i = 0; i < count; ++i) {
                    const std::uint8_t stored = lights ? lights->GetUnchecked(c + static_cast<std::size_t>(i)) : noLight;
                    blockLight[w + i] = stored < LightMap::MIN_LIGHT ? LightMap::MIN_LIGHT : stored;
                }
                // As SunLightMap::GetLight: full in the open sky, else what spread, never below 1.
                const std::int16_t* ray = rays ? &rays->Row(lz)[lx0] : nullptr;
                for (int i = 0; i < count; ++i) {
                    const bool open = ray && ray[i] <= worldY;
                    const std::uint8_t spread = sun ? sun->GetUnchecked(c + static_cast<std::size_t>(i)) : 0;
                    sunLight[w + i] = open ? SunLightMap::MAX_LIGHT
                                           : spread < SunLightMap::MIN_LIGHT ? SunLightMap::MIN_LIGHT : spread;
                }
            }
    }

    static constexpr std::size_t CACHE_SIZE = 64;
    std::array<CacheEntry, CACHE_SIZE> cache{};
};
