// A 16 x 16 x 16 block of small values addressed by local coordinates 0-15, all 0 at first: one
// chunk of a light map, lined up with a world chunk.
#pragma once

#include <array>
#include <cstddef>

#include "voxel/IndexOutOfRange.h"
#include "voxel/Vector3i.h"

template <class I>
class Chunk3D {
public:
    static constexpr int SIZE = 16;

    // x runs fastest, then y, then z.
    static constexpr std::size_t IndexOf(int x, int y, int z) {
        return static_cast<std::size_t>(x | (y << 4) | (z << 8));
    }
    static constexpr bool IsLocal(int x, int y, int z) { return ((x | y | z) & ~15) == 0; }

    I Get(int x, int y, int z) const { return chunk[CheckedIndex(x, y, z)]; }
    I Get(Vector3i pos) const { return Get(pos.x, pos.y, pos.z); }
    void Set(I val, int x, int y, int z) { chunk[CheckedIndex(x, y, z)] = val; }
    void Set(I val, Vector3i pos) { Set(val, pos.x, pos.y, pos.z); }

    // For callers that already split the position into 0-15: the light floods.
    I GetUnchecked(std::size_t index) const { return chunk[index]; }
    void SetUnchecked(I val, std::size_t index) { chunk[index] = val; }

private:
    static std::size_t CheckedIndex(int x, int y, int z) {
        if (!IsLocal(x, y, z)) [[unlikely]] IndexOutOfRange("Chunk3D", {x, y, z});
        return IndexOf(x, y, z);
    }

    std::array<I, SIZE * SIZE * SIZE> chunk{};
};
