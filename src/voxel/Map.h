// The world's block store: chunks of 16 x 16 x 16 cells created on first write (none below y = 0,
// x and z unbounded), the sun and block light fields, and the marking of chunk meshes that must be
// rebuilt after an edit. Generation writes with SetBlock; the player's edits and their replay go
// through SetBlockAndRecompute, which also repairs the light.
#pragma once

#include <map>
#include <tuple>

#include "engine/core/Component.h"
#include "voxel/BlockData.h"
#include "voxel/Chunk.h"
#include "voxel/IChunkRenderer.h"
#include "voxel/LightMap.h"
#include "voxel/List3D.h"
#include "voxel/SunLightMap.h"
#include "voxel/Vector3i.h"

class BlockSet;

class Map : public engine::Component {
public:
    // Tests and tools hand the block set in; in a scene OnCreate finds the scene's one.
    explicit Map(BlockSet* blockSet = nullptr) : blockSet(blockSet) {}
    void OnCreate() override;
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    Chunk* GetChunk(Vector3i chunkPos) { return chunks.SafeGet(chunkPos); }
    const Chunk* GetChunk(Vector3i chunkPos) const { return chunks.SafeGet(chunkPos); }
    // Made empty when missing (none below y = 0): a saved edit list of a layer the terrain never
    // fills still needs its chunk.
    Chunk* GetChunkInstance(Vector3i chunkPos);
    List3D<Chunk>& GetChunks() { return chunks; }
    const List3D<Chunk>& GetChunks() const { return chunks; }

    // The empty cell where no chunk exists (below y = 0 too); never allocates.
    BlockData GetBlock(Vector3i pos) const {
        const Chunk* chunk = chunks.SafeGet(Chunk::ToChunkPosition(pos));
        return chunk ? chunk->GetBlockAt(Chunk::IndexOfWorld(pos)) : BlockData{};
    }
    BlockData GetBlock(int x, int y, int z) const { return GetBlock({x, y, z}); }

    // No light or mesh work: generation uses these. Ignored below y = 0.
    void SetBlock(BlockData block, Vector3i pos) {
        if (Chunk* chunk = GetChunkInstance(Chunk::ToChunkPosition(pos)))
            chunk->SetBlockAt(block, Chunk::IndexOfWorld(pos));
    }
    void SetBlock(BlockData block, int x, int y, int z) { SetBlock(block, {x, y, z}); }
    void SetBlock(const Block* block, Vector3i pos) { SetBlock(BlockData(block), pos); }
    void SetBlock(const Block* block, int x, int y, int z) { SetBlock(BlockData(block), {x, y, z}); }
    void SetBlockWithiutRecompute(BlockData block, Vector3i pos) { SetBlock(block, pos); }

    // Stores the block, marks its chunk and the chunks across the faces it touches for a rebuild,
    // then repairs sun light and block light.
    void SetBlockAndRecompute(BlockData block, Vector3i pos);

    void SetDirty(Vector3i chunkPos);   // the chunk's renderer, made if it has none; no chunk: nothing

    int GetMaxY(int x, int z) const;    // y of the column's highest block, 0 when it has none

    // Gives back a chunk column far from the player: its renderers, blocks and light. The
    // player's edits of its chunks are kept, to be saved with the others and replayed, as after
    // a restart, when the column is built again. Refused (false) while a chunk's saved edits are
    // still waiting for their replay.
    bool ReleaseColumn(int cx, int cz);
    void SaveKeptEdits() const;   // the edits of chunks given back, under their keys
    std::size_t KeptEditsCount() const { return keptEdits.size(); }

    SunLightMap& GetSunLightmap() { return sunLightmap; }
    const SunLightMap& GetSunLightmap() const { return sunLightmap; }
    LightMap& GetLightmap() { return lightmap; }
    const LightMap& GetLightmap() const { return lightmap; }
    BlockSet* GetBlockSet() const { return blockSet; }
    void SetBlockSet(BlockSet* value) { blockSet = value; }

    // How chunks of this map get their renderers: set by the scene that shows the map (the chunk
    // meshing code sits above the map). Without one no renderer is made.
    void SetChunkRendererFactory(ChunkRendererFactory factory) { rendererFactory = std::move(factory); }
    IChunkRenderer* CreateChunkRenderer(Chunk& chunk);   // for Chunk::GetChunkRendererInstance

private:
    BlockSet* blockSet;
    List3D<Chunk> chunks;
    SunLightMap sunLightmap;
    LightMap lightmap;
    ChunkRendererFactory rendererFactory;
    std::map<std::tuple<int, int, int>, ChunkEdits> keptEdits;   // of chunks given back
};
