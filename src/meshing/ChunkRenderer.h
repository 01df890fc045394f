// The scene object that shows one chunk: owns its mesh, rebuilds it in the frame after it was
// flagged (geometry, or only the light colours), and carries the chunk's list of saved player
// edits. Its name "(cx cy cz)" is also the key the edits are saved under.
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
#include "voxel/IChunkRenderer.h"
#include "voxel/Vector3i.h"

class BlockSet;
class Chunk;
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
    void ReleaseForLoading() override { load_blocks = true; }

    void Build();
    void BuildLighting();
    void CheckInitializeArray();

    // Saved edits. The load routine waits for the end of loading and for this chunk's column to be
    // built, then replays the chunk's saved list over the regenerated terrain.
    engine::Routine load();
    void LoadBlock();
    void LoadAllBlocks(const MyBlocks& m_b);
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
    std::unique_ptr<std::vector<BlocksInfo>> blocks;   // none until the first edit or a loaded list
    bool load_blocks = false;

private:
    void SetMaterials(int submeshes);
    void Leave();

    engine::Ref<engine::MeshDrawer> meshDrawer;
    std::uint64_t geometry = 0;   // what the current mesh was built from (MeshBuilder::NoteFace)
};
