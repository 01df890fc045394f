/*
 * Creates chunks on demand, finds the highest block of a column and carries a single edit through
 * to meshes and light. An edit runs in a fixed order: the block is stored, the chunks whose meshes
 * it can change are marked, then sun light and block light are repaired from the blocks as they
 * now stand.
 */
#include "voxel/Map.h"

#include <memory>

#include "engine/core/Scene.h"
#include "voxel/BlockSet.h"
#include "voxel/LightComputer.h"
#include "voxel/SunLightComputer.h"

void Map::OnCreate() {
    if (!blockSet) blockSet = object().scene().FindFirst<BlockSet>();
}

Chunk* Map::GetChunkInstance(Vector3i chunkPos) {
    // Callers must expect this nullptr; SetBlock drops the write on it.
    if (chunkPos.y < 0) return nullptr;
    if (Chunk* existing = chunks.SafeGet(chunkPos)) return existing;
    return chunks.AddOrReplace(std::make_unique<Chunk>(*this, chunkPos), chunkPos);
}

void Map::SetBlockAndRecompute(BlockData block, Vector3i pos) {
    // Below the world nothing is stored, so there is no mesh or light to repair either; the light
    // removal would otherwise leave a stray full-bright value under the bottom layer.
    if (pos.y < 0) return;
    SetBlock(block, pos);
    const Vector3i chunkPos = Chunk::ToChunkPosition(pos);
    const Vector3i local = Chunk::ToLocalPosition(pos);
    SetDirty(chunkPos);
    // An edit at x = 16 has local x 0 in chunk 1, so chunk 0 is marked as well. A corner cell can
    // mark three neighbours, one for each axis.
    if (local.x == 0) SetDirty(chunkPos - Vector3i::right);
    if (local.y == 0) SetDirty(chunkPos - Vector3i::up);
    if (local.z == 0) SetDirty(chunkPos - Vector3i::forward);
    if (local.x == Chunk::SIZE_X - 1) SetDirty(chunkPos + Vector3i::right);
    if (local.y == Chunk::SIZE_Y - 1) SetDirty(chunkPos + Vector3i::up);
    if (local.z == Chunk::SIZE_Z - 1) SetDirty(chunkPos + Vector3i::forward);
    SunLightComputer::RecomputeLightAtPosition(*this, pos);
    LightComputer::RecomputeLightAtPosition(*this, pos);
}

void Map::SetDirty(Vector3i chunkPos) {
    Chunk* chunk = GetChunk(chunkPos);
    if (!chunk) return;
    if (IChunkRenderer* renderer = chunk->GetChunkRendererInstance()) renderer->SetDirty();
}

int Map::GetMaxY(int x, int z) const {
    const int cx = x >> 4;
    const int cz = z >> 4;
    const std::size_t column = Chunk::IndexOfWorld({x, 0, z});
    for (int cy = chunks.GetMax().y; cy >= 0; --cy) {
        const Chunk* chunk = chunks.SafeGet(cx, cy, cz);
        if (!chunk) continue;
        for (int ly = Chunk::SIZE_Y - 1; ly >= 0; --ly) {
            // y steps by 16 in the cell index, so adding ly << 4 climbs the column without working
            // out x and z again. A hit at cy = 2, ly = 5 returns 2 * 16 + 5 = 37.
            if (!chunk->GetBlockAt(column + (static_cast<std::size_t>(ly) << 4)).IsEmpty())
                return cy * Chunk::SIZE_Y + ly;
        }
    }
    return 0;
}

IChunkRenderer* Map::CreateChunkRenderer(Chunk& chunk) {
    return rendererFactory ? rendererFactory(chunk.GetPosition(), *this, chunk) : nullptr;
}
