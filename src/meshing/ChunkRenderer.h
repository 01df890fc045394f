// The scene object that shows one chunk: owns its mesh, rebuilds it in the frame after it was
// flagged (geometry, or only the light colours), and handles the chunk's list of player edits:
// appending, saving, and replaying the saved list over the regenerated terrain. Its name
// "(cx cy cz)" is also the key the edits are saved under. The list itself, and whether it has
// been released and replayed, live with the chunk (ChunkEdits), so a renderer made again later
// for the same chunk carries on where the last one stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "state/BlocksInfo.h"
#include "voxel/BlockDirection.h"
#include "voxel/Chunk.h"
#include "voxel/IChunkRenderer.h"
#include "voxel/Vector3i.h"

class BlockSet;
class Map;
struct MyBlocks;

namespace engine {
class MeshHolder;
class MeshDrawer;
class Transform;
}  // namespace engine

class ChunkRenderer : public engine::Component, public IChunkRenderer {
public:
    // A new object named NameOf(pos) under the map's object, placed at the chunk's origin, with a mesh
    // holder, a mesh drawer (no shadows) and the renderer. Only the map's factory calls it.
    // The scene hands it to its map as the map's renderer factory.
    static ChunkRenderer* CreateChunkRenderer(Vector3i pos, Map& map, Chunk& chunk);
    static std::string NameOf(Vector3i pos);   // "(" + x + " " + y + " " + z + ")"

    void SetDirty() override { dirty = true; }
    void SetLightDirty() override { lightDirty = true; }
    void ReleaseForLoading() override;   // for this renderer and any later one of the chunk
    void RebuildNow() override;          // what the flags ask for, then both are cleared
    void Discard() override;             // the chunk goes away: so does this object, at once forgotten

    void Build();
    void BuildLighting();
    void CheckInitializeArray();

    // Saved edits. The load routine waits for the end of loading and for this chunk's column to be
    // built, then replays the chunk's saved list over the regenerated terrain, once per chunk.
    engine::Routine load();
    // Edits made before the release are kept: the list becomes the saved records, then the newer
    // ones, and the newer ones are applied again over the replay.
    void LoadBlock();
    // Replays the records in order (a placement only into an empty cell) and rebuilds the mesh
    // once at the end: the same mesh and colours as a rebuild after every record.
    void LoadAllBlocks(const MyBlocks& m_b);
    // Writes the chunk's list under its key. Before the saved list has been replayed, the saved
    // records stay first (an unreadable saved list is left untouched).
    void SaveBlocks();
    void AddNewBlock(BlocksInfo block_info);
    static BlockDirection DirectionDEserialize(int direction);

    void OnCreate() override;
    void OnFrame() override;
    void OnRemoved() override;

    engine::Ref<BlockSet> blockSet;
    Chunk* chunk = nullptr;   // held by the map, whose object is this one's parent: it outlives the renderer
    bool dirty = false;
    bool lightDirty = false;
    engine::Ref<engine::MeshHolder> filter;
    std::vector<BlocksInfo>* blocks = nullptr;   // the chunk's edit list; none until the first edit or a loaded list
    bool load_blocks = false;

private:
    void SetMaterials(int submeshes);
    void Leave();
    ChunkEdits& Edits() { return chunk ? chunk->GetEdits() : ownEdits; }
    // Applies the records to the map, changing only the cells whose final block differs.
    void Replay(const std::vector<BlocksInfo>& records);

    ChunkEdits ownEdits;   // a renderer without a chunk (never one of a scene)

    engine::Ref<engine::MeshDrawer> meshDrawer;
    std::uint64_t geometry = 0;   // what the current mesh was built from (MeshBuilder::NoteFace)
};
