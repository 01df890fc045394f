#include "meshing/ChunkRenderer.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshHolder.h"
#include "meshing/ChunkBuilder.h"
#include "state/MyBlocks.h"
#include "state/SceneState.h"
#include "state/WorldSave.h"
#include "voxel/BlockSet.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"

std::string ChunkRenderer::NameOf(Vector3i pos) { return WorldSave::ChunkKey(pos.x, pos.y, pos.z); }

ChunkRenderer* ChunkRenderer::CreateChunkRenderer(Vector3i pos, Map& map, Chunk& chunk) {
    engine::Transform& parent = map.transform();
    engine::SceneObject& object = parent.object().scene().CreateObject(NameOf(pos), &parent);
    object.transform().SetLocalPosition(engine::Vector3(pos * Chunk::SIZE_X));
    object.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    object.transform().SetLocalScale(engine::Vector3(1, 1, 1));
    object.Add<engine::MeshHolder>();
    auto& meshDrawer = object.Add<engine::MeshDrawer>();
    auto& renderer = object.Add<ChunkRenderer>();
    renderer.blockSet = map.GetBlockSet();
    renderer.chunk = &chunk;
    SceneState::current.save_all_blocks.Add(renderer, [&renderer] { renderer.SaveBlocks(); });
    meshDrawer.shadowCastingMode = engine::ShadowCastingMode::Off;
    meshDrawer.receiveShadows = false;
    return &renderer;
}

void ChunkRenderer::OnCreate() {
    filter = Get<engine::MeshHolder>();
    meshDrawer = Get<engine::MeshDrawer>();
    StartRoutine(load());
}

void ChunkRenderer::OnFrame() {
    if (dirty) {
        Build();
        dirty = false;
        lightDirty = false;
    } else if (lightDirty) {
        BuildLighting();
        lightDirty = false;
    }
}

void ChunkRenderer::Build() {
    if (!chunk || !filter) return;
    filter->mesh = ChunkBuilder::BuildChunk(filter->mesh, *chunk);
    geometry = ChunkBuilder::meshData.geometry;
    if (filter->mesh) {
        SetMaterials(filter->mesh->subMeshCount());
        return;
    }
    // A renderer holding edits stays (drawing nothing), so they are still saved and still found
    // when the chunk gets blocks again.
    if (blocks) return;
    // Forgotten now, not at the end of the frame: an edit later in this frame makes a new one.
    Leave();
    object().scene().Destroy(object());
}

void ChunkRenderer::BuildLighting() {
    if (!chunk || !filter || !filter->mesh) return;
    // Blocks written without a rebuild request (terrain ring writes) change the faces: colours
    // for the old vertices cannot be applied, so the chunk is rebuilt whole.
    if (!ChunkBuilder::BuildChunkLighting(*filter->mesh, *chunk, geometry)) Build();
}

void ChunkRenderer::SetMaterials(int submeshes) {
    if (!meshDrawer) return;
    meshDrawer->materials.clear();
    if (!blockSet) return;
    // The materials belong to the atlases, which live as long as the scene.
    for (engine::Material* material : blockSet->GetMaterials(submeshes)) meshDrawer->materials.push_back(material);
}

void ChunkRenderer::CheckInitializeArray() {
    if (!blocks) blocks = std::make_unique<std::vector<BlocksInfo>>();
}

void ChunkRenderer::AddNewBlock(BlocksInfo block_info) {
    CheckInitializeArray();
    blocks->push_back(std::move(block_info));
}

engine::Routine ChunkRenderer::load() {
    co_await engine::WaitUntil{[this] { return SceneState::current.load_end && load_blocks; }};
    LoadBlock();
}

void ChunkRenderer::LoadBlock() {
    std::optional<MyBlocks> saved = WorldSave::LoadChunkEdits(object().name);
    if (!saved) return;   // none, or reported by the reader: the chunk keeps its generated blocks
    blocks = std::make_unique<std::vector<BlocksInfo>>(saved->blocks);
    LoadAllBlocks(*saved);
}

namespace {

bool ToCell(engine::Vector3 pos, Vector3i& cell) {
    constexpr float LIMIT = 2147483520.0f;   // the largest float below 2^31
    for (float v : {pos.x, pos.y, pos.z})
        if (!std::isfinite(v) || v < -LIMIT || v > LIMIT) return false;
    cell = {static_cast<int>(pos.x), static_cast<int>(pos.y), static_cast<int>(pos.z)};
    return true;
}

}  // namespace

void ChunkRenderer::LoadAllBlocks(const MyBlocks& m_b) {
    if (!chunk) return;
    Map& map = chunk->GetMap();
    for (const BlocksInfo& info : m_b.blocks) {
        Vector3i cell;
        if (!ToCell(info.block_pos, cell)) {
            engine::Debug::LogWarning("saved edit of chunk ", object().name, " has no usable cell; skipped");
            continue;
        }
        if (!info.set_destroy) {
            map.SetBlockAndRecompute(BlockData{}, cell);
        } else if (map.GetBlock(cell).IsEmpty()) {
            const Block* block = blockSet ? blockSet->GetBlock(info.name_block) : nullptr;
            if (block) map.SetBlockAndRecompute(BlockData(block, DirectionDEserialize(info.direction)), cell);
        }
        Build();
        BuildLighting();
    }
}

void ChunkRenderer::SaveBlocks() {
    if (blocks) WorldSave::SaveChunkEdits(object().name, *blocks);
}

BlockDirection ChunkRenderer::DirectionDEserialize(int direction) {
    switch (direction) {
        case 2: return BlockDirection::X_PLUS;
        case -1: return BlockDirection::Z_MINUS;
        case -2: return BlockDirection::X_MINUS;
        default: return BlockDirection::Z_PLUS;
    }
}

void ChunkRenderer::Leave() {
    if (chunk) chunk->ForgetChunkRenderer(this);
}

void ChunkRenderer::OnRemoved() {
    Leave();
}
