// The six face neighbours of a cell, read from its own chunk when they lie inside it and through
// the map (in world coordinates, so across chunk borders) only when they do not.
#pragma once

#include "voxel/BlockData.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class Neighbours {
public:
    Neighbours(const Map& map, Vector3i worldPos)
        : map(map), worldPos(worldPos), local(Chunk::ToLocalPosition(worldPos)),
          chunk(map.GetChunk(Chunk::ToChunkPosition(worldPos))) {}

    BlockData At(Vector3i direction) const {
        const Vector3i near = local + direction;
        if (chunk && Chunk::IsCorrectLocalPosition(near)) return chunk->GetBlockAt(Chunk::IndexOfWorld(near));
        return map.GetBlock(worldPos + direction);
    }

private:
    const Map& map;
    Vector3i worldPos;
    Vector3i local;
    const Chunk* chunk;
};
