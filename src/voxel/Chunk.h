// A 16 x 16 x 16 cube of cells of the world, at chunk coordinates `position`, with the renderer
// that shows it once something asked for one. World coordinates split into chunk and local parts
// by an arithmetic shift and a mask, so -1 is local 15 of chunk -1.
#pragma once

#include <array>
#include <cstddef>

#include "voxel/BlockData.h"
#include "voxel/ChunkEdits.h"
#include "voxel/IChunkRenderer.h"
#include "voxel/IndexOutOfRange.h"
#include "voxel/Vector3i.h"

class Map;

class Chunk {
public:
    static constexpr int SIZE_X_BITS = 4;
    static constexpr int SIZE_Y_BITS = 4;
    static constexpr int SIZE_Z_BITS = 4;
    static constexpr int SIZE_X = 1 << SIZE_X_BITS;
    static constexpr int SIZE_Y = 1 << SIZE_Y_BITS;
    static constexpr int SIZE_Z = 1 << SIZE_Z_BITS;

    Chunk(Map& map, Vector3i position) : map(&map), position(position) {}
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    static constexpr Vector3i ToChunkPosition(Vector3i p) {
        return {p.x >> SIZE_X_BITS, p.y >> SIZE_Y_BITS, p.z >> SIZE_Z_BITS};
    }
    static constexpr Vector3i ToChunkPosition(int x, int y, int z) { return ToChunkPosition({x, y, z}); }
    static constexpr Vector3i ToLocalPosition(Vector3i p) {
        return {p.x & (SIZE_X - 1), p.y & (SIZE_Y - 1), p.z & (SIZE_Z - 1)};
    }
    static constexpr Vector3i ToLocalPosition(int x, int y, int z) { return ToLocalPosition({x, y, z}); }
    static constexpr Vector3i ToWorldPosition(Vector3i chunkPosition, Vector3i local) {
        static_assert(SIZE_X == SIZE_Y && SIZE_Y == SIZE_Z);   // a cube: one factor for every axis
        return chunkPosition * SIZE_X + local;                 // wraps, as all cell arithmetic does
    }
    static constexpr bool IsCorrectLocalPosition(Vector3i local) {
        const int bits = local.x | local.y | local.z;
        return (bits & 15) == bits;
    }
    static constexpr bool IsCorrectLocalPosition(int x, int y, int z) { return IsCorrectLocalPosition({x, y, z}); }

    // Brings a local position that is off by up to one chunk back into 0-15, moving the chunk
    // with it; true when anything moved. A component further out moves one step only.
    static bool FixCoords(Vector3i& chunk, Vector3i& local);

    // Cell index inside a chunk from a world position (only its low bits count): x fastest.
    static constexpr std::size_t IndexOfWorld(Vector3i p) {
        return static_cast<std::size_t>((p.x & 15) | ((p.y & 15) << 4) | ((p.z & 15) << 8));
    }

    BlockData GetBlock(Vector3i local) const { return blocks[CheckedIndex(local)]; }
    BlockData GetBlock(int x, int y, int z) const { return GetBlock({x, y, z}); }
    void SetBlock(BlockData block, Vector3i local) { blocks[CheckedIndex(local)] = block; }
    void SetBlock(BlockData block, int x, int y, int z) { SetBlock(block, {x, y, z}); }

    BlockData GetBlockAt(std::size_t index) const { return blocks[index]; }
    void SetBlockAt(BlockData block, std::size_t index) { blocks[index] = block; }

    Map& GetMap() const { return *map; }
    Vector3i GetPosition() const { return position; }

    IChunkRenderer* GetChunkRenderer() const { return chunkRenderer; }
    IChunkRenderer* GetChunkRendererInstance();   // made by the map's factory when there is none
    void ForgetChunkRenderer(const IChunkRenderer* renderer);   // its scene object is going away

    ChunkEdits& GetEdits() { return edits; }
    const ChunkEdits& GetEdits() const { return edits; }

private:
    static std::size_t CheckedIndex(Vector3i local) {
        if (!IsCorrectLocalPosition(local)) [[unlikely]] IndexOutOfRange("Chunk", local);
        return static_cast<std::size_t>(local.x | (local.y << 4) | (local.z << 8));
    }

    std::array<BlockData, SIZE_X * SIZE_Y * SIZE_Z> blocks{};
    Map* map;
    Vector3i position;
    IChunkRenderer* chunkRenderer = nullptr;
    ChunkEdits edits;
};
