#include "meshing/ChunkRenderer.h"

#include <cmath>
#include <limits>
#include <utility>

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
    renderer.blocks = chunk.GetEdits().blocks.get();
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

void ChunkRenderer::OnFrame() { RebuildNow(); }

void ChunkRenderer::RebuildNow() {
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
    // A renderer holding edits stays (drawing nothing), so they are still saved by the save-all.
    if (Edits().blocks) return;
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

void ChunkRenderer::ReleaseForLoading() {
    load_blocks = true;
    Edits().released = true;
}

void ChunkRenderer::CheckInitializeArray() { blocks = &Edits().List(); }

void ChunkRenderer::AddNewBlock(BlocksInfo block_info) {
    CheckInitializeArray();
    blocks->push_back(std::move(block_info));
}

engine::Routine ChunkRenderer::load() {
    co_await engine::WaitUntil{[this] { return SceneState::current.load_end && (load_blocks || Edits().released); }};
    Edits().released = true;
    LoadBlock();
}

namespace {

// The saved list of a chunk as it was before this run wrote it (read once, then kept until the
// replay).
ChunkEdits::Saved ReadSaved(ChunkEdits& edits, const std::string& key) {
    if (edits.saved != ChunkEdits::Saved::NotRead) return edits.saved;
    if (!WorldSave::HasChunkEdits(key)) return edits.saved = ChunkEdits::Saved::None;
    std::optional<MyBlocks> saved = WorldSave::LoadChunkEdits(key);   // unreadable: reported by the reader
    if (!saved) return edits.saved = ChunkEdits::Saved::Unreadable;
    edits.savedList = std::move(saved->blocks);
    return edits.saved = ChunkEdits::Saved::List;
}

}  // namespace

void ChunkRenderer::LoadBlock() {
    ChunkEdits& edits = Edits();
    if (edits.loaded) return;   // a chunk's saved list is replayed once, whichever renderer it has
    edits.loaded = true;
    const ChunkEdits::Saved state = ReadSaved(edits, object().name);
    MyBlocks saved;
    saved.blocks = std::move(edits.savedList);
    edits.savedList = {};
    // None, or unreadable (the chunk keeps its generated blocks, and its text stays as it is
    // until the player saves new edits of it). Edits made while the column was still being
    // built may have been written over by its terrain: they are laid over it again.
    if (state != ChunkEdits::Saved::List) {
        if (edits.blocks && !edits.blocks->empty()) {
            Replay(*edits.blocks);
            Build();
            dirty = lightDirty = false;
        }
        return;
    }
    std::vector<BlocksInfo> newer = edits.blocks ? std::move(*edits.blocks) : std::vector<BlocksInfo>{};
    std::vector<BlocksInfo>& list = edits.List();
    list = saved.blocks;
    list.insert(list.end(), newer.begin(), newer.end());
    blocks = &list;
    LoadAllBlocks(saved);
    if (!newer.empty()) {
        Replay(newer);   // what the player did since the terrain came stays done
        Build();
        dirty = lightDirty = false;
    }
}

void ChunkRenderer::Replay(const std::vector<BlocksInfo>& records) {
    if (!chunk) return;
    Map& map = chunk->GetMap();
    const Vector3i chunkPos = chunk->GetPosition();
    // First the final block of every cell the records touch, worked out on the cells alone (a
    // placement only lands in a cell that is empty at its turn); no light or mesh work yet.
    std::vector<std::pair<std::size_t, BlockData>> touched;   // cell index, block before the replay
    std::vector<bool> seen(static_cast<std::size_t>(Chunk::SIZE_X * Chunk::SIZE_Y * Chunk::SIZE_Z), false);
    bool warnedCell = false, warnedChunk = false;
    for (const BlocksInfo& info : records) {
        const std::optional<SavedCell> saved = WorldSave::CellOfEdit(info);
        if (!saved) {
            if (!std::exchange(warnedCell, true))
                engine::Debug::LogWarning("saved edit of chunk ", object().name, " at ", info.block_pos,
                                          " has no usable cell; skipped (and any other such edit of it)");
            continue;
        }
        const Vector3i cell{saved->x, saved->y, saved->z};
        if (Chunk::ToChunkPosition(cell) != chunkPos) {
            if (!std::exchange(warnedChunk, true))
                engine::Debug::LogWarning("saved edit of chunk ", object().name, " at ", info.block_pos,
                                          " lies in another chunk; skipped (and any other such edit of it)");
            continue;
        }
        if (!info.set_destroy && cell.y == 0) continue;   // the bottom layer is never removed
        const std::size_t index = Chunk::IndexOfWorld(cell);
        const BlockData current = chunk->GetBlockAt(index);
        BlockData next;
        if (info.set_destroy) {
            if (!current.IsEmpty()) continue;   // occupied at its turn: skipped
            const Block* block = blockSet ? blockSet->GetBlock(info.name_block) : nullptr;
            if (!block) continue;               // no such block type: places nothing
            next = BlockData(block, DirectionDEserialize(info.direction));
        }
        if (!seen[index]) {
            seen[index] = true;
            touched.emplace_back(index, current);
        }
        chunk->SetBlockAt(next, index);
    }
    // Then back to the blocks before the replay, and each cell that ends up different goes
    // through the full edit (light repair, rebuild flags of this chunk and of its neighbours).
    std::vector<BlockData> finals;
    finals.reserve(touched.size());
    for (auto& [index, before] : touched) {
        finals.push_back(chunk->GetBlockAt(index));
        chunk->SetBlockAt(before, index);
    }
    const Vector3i origin = chunkPos * Chunk::SIZE_X;
    for (std::size_t i = 0; i < touched.size(); ++i) {
        if (finals[i] == touched[i].second) continue;
        const std::size_t index = touched[i].first;
        const Vector3i local{static_cast<int>(index & 15), static_cast<int>((index >> 4) & 15),
                             static_cast<int>(index >> 8)};
        map.SetBlockAndRecompute(finals[i], origin + local);
    }
}

void ChunkRenderer::LoadAllBlocks(const MyBlocks& m_b) {
    if (!chunk) return;
    Replay(m_b.blocks);
    // One rebuild for the whole list: the mesh is made from the blocks and the light as they are
    // now, which is what a rebuild after each record would have ended with.
    Build();
    dirty = false;
    lightDirty = false;
}

void ChunkRenderer::SaveBlocks() {
    ChunkEdits& edits = Edits();
    if (!edits.blocks) return;
    if (edits.loaded) {
        WorldSave::SaveChunkEdits(object().name, *edits.blocks);
        return;
    }
    // Not replayed yet: the saved records are still the oldest ones of this chunk.
    switch (ReadSaved(edits, object().name)) {
        case ChunkEdits::Saved::List: {
            std::vector<BlocksInfo> all = edits.savedList;
            all.insert(all.end(), edits.blocks->begin(), edits.blocks->end());
            WorldSave::SaveChunkEdits(object().name, all);
            break;
        }
        case ChunkEdits::Saved::Unreadable:
            // The player saves new edits of this chunk: they take the place of the unreadable text.
            engine::Debug::LogWarning("the unreadable saved edits of chunk ", object().name,
                                      " are replaced by the newer ones");
            WorldSave::SaveChunkEdits(object().name, *edits.blocks);
            break;
        default: WorldSave::SaveChunkEdits(object().name, *edits.blocks); break;
    }
}

BlockDirection ChunkRenderer::DirectionDEserialize(int direction) {
    switch (direction) {
        case 2: return BlockDirection::X_PLUS;
        case -1: return BlockDirection::Z_MINUS;
        case -2: return BlockDirection::X_MINUS;
        default: return BlockDirection::Z_PLUS;
    }
}

void ChunkRenderer::Discard() {
    Leave();
    chunk = nullptr;
    blocks = nullptr;
    dirty = lightDirty = false;
    if (filter) filter->mesh = nullptr;
    object().scene().Destroy(object());
}

void ChunkRenderer::Leave() {
    if (chunk) chunk->ForgetChunkRenderer(this);
}

void ChunkRenderer::OnRemoved() {
    Leave();
}
