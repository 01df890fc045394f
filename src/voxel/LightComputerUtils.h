// What the block light and sun light floods share: how much light a cell costs to pass through,
// and the marking of chunk meshes whose light colours must be rebuilt.
#pragma once

#include <cstdint>

#include "voxel/BlockData.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class LightComputerUtils {
public:
    // Through air light loses one level, through a see-through block two.
    static uint8_t GetLightStep(BlockData block) { return block.IsEmpty() ? 1 : 2; }

    // The chunk of `pos` and every chunk across a border that `pos` touches.
    static void SetLightDirty(Map& map, Vector3i pos) {
        SetLightDirty(map, pos, map.GetChunk(Chunk::ToChunkPosition(pos)));
    }

    // The same when the floods already hold the chunk of `pos` (nullptr: there is none).
    static void SetLightDirty(Map& map, Vector3i pos, const Chunk* own) {
        const Vector3i chunk = Chunk::ToChunkPosition(pos);
        const Vector3i local = Chunk::ToLocalPosition(pos);
        if (own)
            if (IChunkRenderer* renderer = own->GetChunkRenderer()) renderer->SetLightDirty();
        if (local.x == 0) SetChunkLightDirty(map, chunk - Vector3i::right);
        if (local.y == 0) SetChunkLightDirty(map, chunk - Vector3i::up);
        if (local.z == 0) SetChunkLightDirty(map, chunk - Vector3i::forward);
        if (local.x == Chunk::SIZE_X - 1) SetChunkLightDirty(map, chunk + Vector3i::right);
        if (local.y == Chunk::SIZE_Y - 1) SetChunkLightDirty(map, chunk + Vector3i::up);
        if (local.z == Chunk::SIZE_Z - 1) SetChunkLightDirty(map, chunk + Vector3i::forward);
    }

    // Only a chunk that already has a renderer: unbuilt parts of the world cost nothing here.
    static void SetChunkLightDirty(Map& map, Vector3i chunkPos) {
        const Chunk* chunk = map.GetChunk(chunkPos);
        if (!chunk) return;
        if (IChunkRenderer* renderer = chunk->GetChunkRenderer()) renderer->SetLightDirty();
    }
};
