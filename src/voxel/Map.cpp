#include "voxel/Map.h"

#include <memory>

#include "engine/core/Scene.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "voxel/BlockSet.h"
#include "voxel/LightComputer.h"
#include "voxel/SunLightComputer.h"

void Map::OnCreate() {
    if (!blockSet) blockSet = object().scene().FindFirst<BlockSet>();
    // The save-all reaches the edits of columns given back, as it reaches the renderers.
    SceneState::current.save_all_blocks.Add(*this, [this] { SaveKeptEdits(); });
}

Chunk* Map::GetChunkInstance(Vector3i chunkPos) {
    if (chunkPos.y < 0) return nullptr;
    if (Chunk* existing = chunks.SafeGet(chunkPos)) return existing;
    Chunk* made = chunks.AddOrReplace(std::make_unique<Chunk>(*this, chunkPos), chunkPos);
    // A chunk given back and made again: its edits wait for their replay, as saved ones do.
    const auto kept = keptEdits.find({chunkPos.x, chunkPos.y, chunkPos.z});
    if (kept != keptEdits.end()) {
        made->GetEdits() = std::move(kept->second);
        keptEdits.erase(kept);
    }
    return made;
}

bool Map::ReleaseColumn(int cx, int cz) {
    const int minCy = chunks.GetMinY(), maxCy = chunks.GetMaxY();
    for (int cy = minCy; cy < maxCy; ++cy) {
        const Chunk* chunk = chunks.SafeGet(cx, cy, cz);
        if (chunk && chunk->GetEdits().blocks && !chunk->GetEdits().loaded) return false;
    }
    for (int cy = minCy; cy < maxCy; ++cy) {
        const Vector3i pos{cx, cy, cz};
        Chunk* chunk = chunks.SafeGet(pos);
        if (!chunk) continue;
        if (IChunkRenderer* renderer = chunk->GetChunkRenderer()) renderer->Discard();
        const ChunkEdits& edits = chunk->GetEdits();
        if (edits.blocks && !edits.blocks->empty()) {
            // Kept as a saved list that was never replayed: the whole list, oldest first.
            ChunkEdits kept;
            kept.saved = ChunkEdits::Saved::List;
            kept.savedList = *edits.blocks;
            kept.blocks = std::make_unique<std::vector<BlocksInfo>>();   // so a save still writes them
            keptEdits[{cx, cy, cz}] = std::move(kept);
        }
        chunks.Remove(pos);
        lightmap.ReleaseChunk(pos);
    }
    sunLightmap.ReleaseColumn(cx, cz, minCy, maxCy);
    return true;
}

void Map::SaveKeptEdits() const {
    for (const auto& [pos, edits] : keptEdits)
        WorldSave::SaveChunkEdits(WorldSave::ChunkKey(std::get<0>(pos), std::get<1>(pos), std::get<2>(pos)),
                                  edits.savedList);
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
