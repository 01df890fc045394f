// A sparse field of small values over the world's columns (x, z), stored in 16 x 16 chunks on the
// world's chunk grid that appear on first write. Reading where nothing was written answers the
// default and creates nothing.
#pragma once

#include "voxel/Chunk2D.h"
#include "voxel/List2D.h"
#include "voxel/Vector2i.h"

template <class I>
class Map2D {
public:
    Map2D() = default;
    explicit Map2D(I defaultValue) : defaultValue(defaultValue) {}

    static constexpr std::size_t LocalIndexOf(int x, int z) { return Chunk2D<I>::IndexOf(x & 15, z & 15); }

    void Set(I val, int x, int z) { GetChunkInstance(x >> 4, z >> 4).Set(val, x & 15, z & 15); }

    I Get(int x, int z) const {
        const Chunk2D<I>* chunk = GetChunk(x >> 4, z >> 4);
        return chunk ? chunk->GetUnchecked(LocalIndexOf(x, z)) : defaultValue;
    }

    Chunk2D<I>& GetChunkInstance(int x, int z) { return chunks.GetInstance(x, z); }
    Chunk2D<I>* GetChunk(int x, int z) { return chunks.SafeGet(x, z); }
    const Chunk2D<I>* GetChunk(int x, int z) const { return chunks.SafeGet(x, z); }

    void RemoveChunk(int x, int z) { chunks.Remove({x, z}); }   // reads the default again

    I GetDefaultValue() const { return defaultValue; }

private:
    List2D<Chunk2D<I>> chunks;
    I defaultValue{};
};
