// The light of a chunk and of its one-cell border, as the corner light of its faces reads it: both
// light levels (1..15) and the see-through flag of each of the 18 x 18 x 18 cells. Filled from the
// map once, row by row with one chunk look-up per row piece, so that a chunk build reads its
// thousands of corner samples from three flat arrays instead of going through the map each time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "voxel/Chunk.h"
#include "voxel/Chunk3D.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class LightWindow {
public:
    static constexpr int SIZE = Chunk::SIZE_X + 2;

    // The chunk whose first cell is `origin`, and its border.
    void Fill(const Map& map, Vector3i origin) {
        first = origin - Vector3i(1, 1, 1);
        for (int z = 0; z < SIZE; ++z)
            for (int y = 0; y < SIZE; ++y) {
                FillRow(map, first + Vector3i(0, y, z), 1);
                FillRow(map, first + Vector3i(1, y, z), Chunk::SIZE_X);
                FillRow(map, first + Vector3i(SIZE - 1, y, z), 1);
            }
    }

    // True for the chunk's own cells, whose 26 neighbours are all in the window; the caller reads
    // the map for any other cell.
    bool ContainsWithNeighbours(Vector3i cell) const {
        const Vector3i d = cell - first - Vector3i(1, 1, 1);
        return static_cast<unsigned>(d.x) < SIZE - 2 && static_cast<unsigned>(d.y) < SIZE - 2 &&
               static_cast<unsigned>(d.z) < SIZE - 2;
    }
    std::size_t IndexOf(Vector3i cell) const {
        const Vector3i d = cell - first;
        return static_cast<std::size_t>((d.z * SIZE + d.y) * SIZE + d.x);
    }
    static std::ptrdiff_t Step(Vector3i d) { return (d.z * SIZE + d.y) * SIZE + d.x; }

    std::array<std::uint8_t, SIZE * SIZE * SIZE> blockLight{};
    std::array<std::uint8_t, SIZE * SIZE * SIZE> sunLight{};
    std::array<bool, SIZE * SIZE * SIZE> alpha{};

private:
    // `count` cells from `start` along x, all in one chunk.
    void FillRow(const Map& map, Vector3i start, int count) {
        const Vector3i chunkPos = Chunk::ToChunkPosition(start);
        const Chunk* chunk = map.GetChunk(chunkPos);
        const Chunk3D<std::uint8_t>* lights = map.GetLightmap().GetLights().GetChunk(chunkPos);
        const std::uint8_t noLight = map.GetLightmap().GetLights().GetDefaultValue();
        std::size_t index = IndexOf(start);
        for (int i = 0; i < count; ++i, ++index) {
            const Vector3i cell = start + Vector3i(i, 0, 0);
            const Vector3i local = Chunk::ToLocalPosition(cell);
            const std::uint8_t stored =
                lights ? lights->GetUnchecked(Chunk3D<std::uint8_t>::IndexOf(local.x, local.y, local.z)) : noLight;
            blockLight[index] = stored < LightMap::MIN_LIGHT ? LightMap::MIN_LIGHT : stored;
            sunLight[index] = map.GetSunLightmap().GetLight(chunkPos, local, cell.y);
            alpha[index] = chunk ? chunk->GetBlockAt(Chunk::IndexOfWorld(cell)).IsAlpha() : true;
        }
    }

    Vector3i first;
};
