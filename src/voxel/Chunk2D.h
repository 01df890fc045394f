// A 16 x 16 square of small values addressed by local (x, z) 0-15, all 0 at first: one chunk of
// the sun heights, lined up with a world chunk column.
#pragma once

#include <array>
#include <cstddef>

#include "voxel/IndexOutOfRange.h"

template <class I>
class Chunk2D {
public:
    static constexpr int SIZE = 16;

    static constexpr std::size_t IndexOf(int x, int z) { return static_cast<std::size_t>(x | (z << 4)); }
    static constexpr bool IsLocal(int x, int z) { return ((x | z) & ~15) == 0; }

    I Get(int x, int z) const { return chunk[CheckedIndex(x, z)]; }
    void Set(I val, int x, int z) { chunk[CheckedIndex(x, z)] = val; }

    I GetUnchecked(std::size_t index) const { return chunk[index]; }
    const I* Row(int z) const { return &chunk[IndexOf(0, z)]; }   // the 16 values of row z, x 0..15

private:
    static std::size_t CheckedIndex(int x, int z) {
        if (!IsLocal(x, z)) [[unlikely]] IndexOutOfRange("Chunk2D", {x, 0, z});
        return IndexOf(x, z);
    }

    std::array<I, SIZE * SIZE> chunk{};
};
