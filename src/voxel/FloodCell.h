// One cell being flooded by a light pass, and the way to its six neighbours. Most neighbours lie
// in the same chunk as the cell, so they are reached by an index step through chunk pointers
// found once per cell; only those across a chunk border go through the map's full look-ups. The
// answers are exactly those of Map::GetBlock and the light maps: this only saves the searching.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "voxel/Chunk.h"
#include "voxel/Chunk2D.h"
#include "voxel/Chunk3D.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class FloodCell {
public:
    FloodCell(const Map& map, Vector3i p)
        : pos(p), chunkPos(Chunk::ToChunkPosition(p)), index(Chunk::IndexOfWorld(p)), blocks(map.GetChunk(chunkPos)) {
        const Vector3i l = Chunk::ToLocalPosition(p);
        // Bit k: neighbour Vector3i::directions[k] is in this chunk (left, right, back, forward, down, up).
        inside = static_cast<uint8_t>((l.x > 0) | (l.x < 15) << 1 | (l.z > 0) << 2 | (l.z < 15) << 3 |
                                      (l.y > 0) << 4 | (l.y < 15) << 5);
    }

    bool Inside(int k) const { return (inside >> k) & 1; }
    std::size_t NeighbourIndex(int k) const { return index + static_cast<std::ptrdiff_t>(kCellStep[k]); }
    // Sun heights are per column: the step in the 16 x 16 ray chunk (none going up or down).
    std::size_t ColumnIndex() const { return (index & 15) | ((index >> 4) & 0xF0); }
    std::size_t NeighbourColumnIndex(int k) const {
        return ColumnIndex() + static_cast<std::ptrdiff_t>(kColumnStep[k]);
    }

    BlockData Own() const { return blocks ? blocks->GetBlockAt(index) : BlockData{}; }
    BlockData Neighbour(const Map& map, int k) const {
        if (Inside(k)) return blocks ? blocks->GetBlockAt(NeighbourIndex(k)) : BlockData{};
        return map.GetBlock(pos + Vector3i::directions[k]);
    }

    const Chunk* NeighbourChunk(const Map& map, int k) const {
        return Inside(k) ? blocks : map.GetChunk(Chunk::ToChunkPosition(pos + Vector3i::directions[k]));
    }

    // Raises a stored light in a chunk; false when it already was that bright.
    static bool Raise(Chunk3D<uint8_t>& chunk, std::size_t cell, uint8_t light) {
        if (chunk.GetUnchecked(cell) >= light) return false;
        chunk.SetUnchecked(light, cell);
        return true;
    }
    // A stored light as the fields read it: never below 1, 1 where no chunk exists.
    static uint8_t Read(const Chunk3D<uint8_t>* chunk, std::size_t cell) {
        const uint8_t stored = chunk ? chunk->GetUnchecked(cell) : 0;
        return stored < 1 ? 1 : stored;
    }
    // The sun test of the field itself: a column without a ray chunk is shaded.
    static bool InSun(const Chunk2D<int16_t>* rays, std::size_t column, int y) {
        return rays && rays->GetUnchecked(column) <= y;
    }

    Vector3i pos;
    Vector3i chunkPos;
    std::size_t index;
    const Chunk* blocks;

private:
    static constexpr std::array<int, 6> kCellStep{-1, 1, -256, 256, -16, 16};
    static constexpr std::array<int, 6> kColumnStep{-1, 1, -16, 16, 0, 0};
    uint8_t inside;
};
