// A sparse field of small values over the whole world, stored in 16-cube chunks on the world's
// chunk grid that appear on first write. Reading where nothing was written answers the default
// and creates nothing.
#pragma once

#include "voxel/Chunk3D.h"
#include "voxel/List3D.h"
#include "voxel/Vector3i.h"

template <class I>
class Map3D {
public:
    Map3D() = default;
    explicit Map3D(I defaultValue) : defaultValue(defaultValue) {}

    static constexpr Vector3i ChunkOf(Vector3i pos) { return {pos.x >> 4, pos.y >> 4, pos.z >> 4}; }
    static constexpr std::size_t LocalIndexOf(Vector3i pos) {
        return Chunk3D<I>::IndexOf(pos.x & 15, pos.y & 15, pos.z & 15);
    }

    void Set(I val, Vector3i pos) { GetChunkInstance(ChunkOf(pos)).SetUnchecked(val, LocalIndexOf(pos)); }
    void Set(I val, int x, int y, int z) { Set(val, {x, y, z}); }

    I Get(Vector3i pos) const {
        const Chunk3D<I>* chunk = chunks.SafeGet(ChunkOf(pos));
        return chunk ? chunk->GetUnchecked(LocalIndexOf(pos)) : defaultValue;
    }
    I Get(int x, int y, int z) const { return Get({x, y, z}); }

    Chunk3D<I>& GetChunkInstance(Vector3i chunkPos) { return chunks.GetInstance(chunkPos); }
    Chunk3D<I>& GetChunkInstance(int x, int y, int z) { return GetChunkInstance({x, y, z}); }
    Chunk3D<I>* GetChunk(Vector3i chunkPos) { return chunks.SafeGet(chunkPos); }
    const Chunk3D<I>* GetChunk(Vector3i chunkPos) const { return chunks.SafeGet(chunkPos); }
    Chunk3D<I>* GetChunk(int x, int y, int z) { return GetChunk({x, y, z}); }
    const Chunk3D<I>* GetChunk(int x, int y, int z) const { return GetChunk({x, y, z}); }

    void RemoveChunk(Vector3i chunkPos) { chunks.Remove(chunkPos); }   // reads the default again

    I GetDefaultValue() const { return defaultValue; }

private:
    List3D<Chunk3D<I>> chunks;
    I defaultValue{};
};
