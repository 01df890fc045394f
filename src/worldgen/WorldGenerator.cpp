#include "worldgen/WorldGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gui/ProgressBar.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "state/WorldSave.h"
#include "voxel/BlockSet.h"
#include "voxel/Chunk.h"
#include "voxel/ChunkSunLightComputer.h"
#include "voxel/Map.h"

namespace {

constexpr int LOADING_END = 50;   // `ch` past this: the loading phase is over
constexpr float VIEW_DISTANCE_MIN = 20.0f, VIEW_DISTANCE_MAX = 200.0f, VIEW_DISTANCE_DEFAULT = 80.0f;

void Show(engine::SceneObject* object, bool visible) {
    if (object) object->SetOn(visible);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool visible) { Show(object.get(), visible); }

// Toward zero, as the builder always truncated; a position beyond the int range (a player fallen
// out of the world) is held at its edge instead of being undefined.
int Truncate(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -2147483520.0f, 2147483520.0f));
}

Vector3i ChunkOf(engine::Vector3 pos) {
    return Chunk::ToChunkPosition(Truncate(pos.x), Truncate(pos.y), Truncate(pos.z));
}

template <class V>
bool Contains(const std::vector<V>& list, V value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void WorldGenerator::OnCreate() {
    load_end = false;
    load_blocks = false;
    load_not_end = true;
    ch = 0;
    count_start_chunk = WorldSave::StartSize();

    const engine::Color ambient(0.6691f, 0.6691f, 0.6691f, 1.0f);
    engine::RenderSettings::ambientSkyColor = ambient;
    engine::RenderSettings::ambientGroundColor = ambient;
    engine::RenderSettings::ambientEquatorColor = engine::Color::white();

    if (startGame) startGame();

    map = Get<Map>();
    if (!map) {
        engine::Debug::LogWarning("WorldGenerator: no map on ", object().name, "; nothing will be built");
        return;
    }
    terrainGenerator = std::make_unique<TerrainGenerator>(*map, WorldSave::LoadOrCreateSeeds());
    terrainGenerator->builtColumns = &columnMap;   // a new column never rewrites a built one's cells

    Show(controls, false);
    Show(loading, true);
    ShowWorld(false);
    pbp = loading ? loading->GetInChildren<engine::ProgressBar>(true) : nullptr;
    SetProgress(static_cast<float>(ch) / LOADING_END);

    const BlockSet* blockSet = map->GetBlockSet();
    auto find = [&](const char* name) -> const Block* { return blockSet ? blockSet->GetBlock(name) : nullptr; };
    const Block* woods[] = {find("Wood0"), find("Wood1"), find("Wood2"), find("Wood3")};
    const Block* leaves[] = {find("Leaves"), find("Leaves1")};
    treeGenerator.clear();
    for (int i = 0; i < std::max(4, 2); ++i) treeGenerator.emplace_back(*map, woods[i % 4], leaves[i % 2]);

    LoadTrees();
}

void WorldGenerator::LoadTrees() {
    list_trees.clear();
    list_cx_cz.clear();
    list_cx_cz_not_tree.clear();
    std::optional<MyTrees> saved = WorldSave::LoadTrees();
    if (!saved) return;   // none, or reported by the reader: trees are decided afresh
    my_trees = *saved;
    for (const ArrayTrees& tree : my_trees.trees) {
        list_trees.push_back(tree.coord_tree);
        list_cx_cz.push_back(tree.cx_cz_pos);
    }
    for (const ArrayNotTrees& none : my_trees.not_trees) list_cx_cz_not_tree.push_back(none.cx_cz_not);
}

void WorldGenerator::OnFrame() {
    // The end of loading at the start of a frame, as before the budget: the saved position and
    // the edits are let go before anything else of the frame runs and before the world is drawn.
    if (endOfLoadingDue && load_not_end) {
        load_blocks = true;
        load_not_end = false;
        Show_ADS(false, loading.get(), controls.get());
    }
    if (!passesRunning && map) StartRoutine(Passes());
    if (map && !load_not_end) ReleaseFarColumns();
    PullFogToTheBuiltEdge();
}

void WorldGenerator::OnDeactivated() {
    passesRunning = false;   // its routines end with it
    building = false;
}

engine::Routine WorldGenerator::Passes() {
    passesRunning = true;
    for (;;) {
        budget.secondsPerFrame = load_end ? playShare : loadingShare;
        co_await Building();
        // Nothing left to build (or loading just ended): wait for the next frame. Empty loading
        // passes go on.
        if (!passBuilt && ch > LOADING_END) co_await engine::NextFrame{};
        else co_await engine::NextStep{&budget};
    }
}

void WorldGenerator::ReleaseFarColumns() {
    constexpr int MOST_PER_FRAME = 8;
    const engine::Vector3 at = ColumnCentre();
    const float far = BuildReach() + releaseMargin;
    int released = 0;
    for (std::size_t i = 0; i < finishedList.size() && released < MOST_PER_FRAME;) {
        const Vector2i column = finishedList[i];
        const float dx = column.x * 16.0f + 8.0f - at.x, dz = column.y * 16.0f + 8.0f - at.z;
        if (dx * dx + dz * dz <= far * far || !map->ReleaseColumn(column.x, column.y)) {
            ++i;
            continue;
        }
        ReleaseColumn(column.x, column.y);
        finishedList[i] = finishedList.back();
        finishedList.pop_back();
        ++released;
    }
}

// The column is gone from the map: it counts as never started, and so do the neighbours that
// were never started themselves (their chunks hold only the one-cell ring a built column wrote).
void WorldGenerator::ReleaseColumn(int cx, int cz) {
    columnMap.SetNotBuilt(cx, cz);
    finishedColumns.SetNotBuilt(cx, cz);
    for (int z = cz - 1; z <= cz + 1; ++z)
        for (int x = cx - 1; x <= cx + 1; ++x)
            if (!std::as_const(columnMap).IsBuilt(x, z)) map->ReleaseColumn(x, z);
    if (columnReleased) columnReleased(cx, cz);
}

engine::Camera* WorldGenerator::ViewCamera() const {
    return viewCamera ? viewCamera.get() : engine::Camera::main();
}

// Nobody sees the world behind the loading screen, so no frame of it is drawn.
void WorldGenerator::ShowWorld(bool shown) {
    if (!shown) viewCamera = ViewCamera();
    if (viewCamera) viewCamera->enabled = shown;
}

float WorldGenerator::BuildReach() {
    const engine::Camera* camera = ViewCamera();
    const float far = camera ? camera->farClipPlane : VIEW_DISTANCE_DEFAULT;
    return std::clamp(far, VIEW_DISTANCE_MIN, VIEW_DISTANCE_MAX) + Chunk::SIZE_X;
}

std::optional<Vector3i> WorldGenerator::NearestMissingColumn() {
    const engine::Vector3 at = ColumnCentre();
    const Vector3i current = ChunkOf(at);
    const float reach = BuildReach();
    const int rad = static_cast<int>(std::ceil(reach / Chunk::SIZE_X)) + 1;
    return columnMap.GetClosestEmptyColumn(current.x, current.z, rad, [&](int x, int z) {
        const float dx = x * 16.0f + 8.0f - at.x, dz = z * 16.0f + 8.0f - at.z;
        return dx * dx + dz * dz <= reach * reach;
    });
}

float WorldGenerator::BuiltReach(engine::Vector3 eye, float limit) {
    // A column covers x from 16 cx - 0.5 to 16 cx + 15.5 (cells are centred on whole numbers).
    const int radius = static_cast<int>(limit / Chunk::SIZE_X) + 2;
    const int cx = static_cast<int>(std::floor((eye.x + 0.5f) / Chunk::SIZE_X));
    const int cz = static_cast<int>(std::floor((eye.z + 0.5f) / Chunk::SIZE_Z));
    float reach = limit;
    for (int z = cz - radius; z <= cz + radius; ++z)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (finishedColumns.IsBuilt(x, z)) continue;
            const float x0 = x * 16.0f - 0.5f, z0 = z * 16.0f - 0.5f;
            const float dx = std::max({x0 - eye.x, eye.x - (x0 + 16.0f), 0.0f});
            const float dz = std::max({z0 - eye.z, eye.z - (z0 + 16.0f), 0.0f});
            reach = std::min(reach, std::sqrt(dx * dx + dz * dz));
        }
    return reach;
}

// The fog is whole a little before the nearest unbuilt column, so the edge of the world is never
// seen against the sky: there both are the sky's colour.
void WorldGenerator::PullFogToTheBuiltEdge() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    constexpr float MARGIN = 2.0f, NEAREST = 12.0f;
    const float limit = camera->farClipPlane;
    const float target = std::max(BuiltReach(camera->transform().Position(), limit) - MARGIN, NEAREST);
    const float dt = std::min(engine::Time::rawFrameTime, 0.1f);
    fogEnd = fogEnd <= 0.0f || target < fogEnd ? target : fogEnd + (target - fogEnd) * std::min(1.0f, dt * 1.5f);
    engine::RenderSettings::fogEnd = fogEnd;
}

void WorldGenerator::SetProgress(float value) {
    if (pbp) pbp->SetValue(value);
}

engine::Vector3 WorldGenerator::ColumnCentre() const {
    if (player) return player->transform().Position();
    if (engine::Camera* camera = engine::Camera::main()) return camera->transform().Position();
    return engine::Vector3(0.0f);
}

engine::Routine WorldGenerator::Building() {
    building = true;
    std::optional<Vector3i> column;
    if (ch <= LOADING_END) {
        ch += 2;
        SetProgress(static_cast<float>(ch) / LOADING_END);
        const engine::Vector3 pos = SceneState::current.player_save_pos;
        const Vector3i current = ChunkOf(pos);
        column = columnMap.GetClosestEmptyColumn(current.x, current.z, count_start_chunk);
        if (column) {
            columnMap.SetBuilt(column->x, column->z);
            Show(controls, false);
            Show(loading, true);
        }
    } else {
        if (load_not_end) endOfLoadingDue = true;   // this pass builds nothing: see OnFrame
        else column = NearestMissingColumn();
        if (column) columnMap.SetBuilt(column->x, column->z);
    }
    passBuilt = column.has_value();
    if (column) {
        if (columnStarted) columnStarted(column->x, column->z);
        co_await BuildWholeColumn(column->x, column->z);
    }
    building = false;
}

engine::Routine WorldGenerator::BuildWholeColumn(int cx, int cz) {
    co_await GenerateColumn(cx, cz);
    co_await engine::NextStep{&budget};
    ChunkSunLightComputer::ComputeRays(*map, cx, cz);
    ChunkSunLightComputer::Scatter(*map, columnMap, cx, cz);
    terrainGenerator->GeneratePlants(cx, cz);   // grass needs the sun light
    co_await BuildColumn(cx, cz);
    finishedColumns.SetBuilt(cx, cz);
    finishedList.push_back({cx, cz});
}

engine::Routine WorldGenerator::GenerateColumn(int cx, int cz) {
    co_await terrainGenerator->Generate(cx, cz, &budget);
    co_await engine::NextStep{&budget};
    DecideTree(cx, cz);
}

// Trees are not part of the terrain: a planted tree is recorded and planted again whenever its
// column is generated, on this run or a later one of the same world.
void WorldGenerator::DecideTree(int cx, int cz) {
    const int x = cx * Chunk::SIZE_X + 8;
    const int z = cz * Chunk::SIZE_Z + 8;
    const int y = map->GetMaxY(x, z) + 1;
    const int index = engine::Random::Range(0, 4);
    const BlockData below = map->GetBlock(x, y - 1, z);
    const BlockData at = map->GetBlock(x, y, z);
    x_y_z_ = engine::Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    cx_cz_ = engine::Vector2(static_cast<float>(cx), static_cast<float>(cz));
    TreeGenerator& tree = treeGenerator[static_cast<std::size_t>(index)];

    if (!Contains(list_cx_cz, cx_cz_) && !Contains(list_cx_cz_not_tree, cx_cz_)) {
        if (below.IsEmpty() || below.GetBlock()->GetName() != "Dirt") return;
        const float r = engine::Random::value();
        if (r >= 0.2f || y < 51) {
            list_cx_cz_not_tree.push_back(cx_cz_);
        } else {
            tree.GenerateTree(x, y, z);
            list_cx_cz.push_back(cx_cz_);
            list_trees.push_back(x_y_z_);
        }
    } else if (Contains(list_trees, x_y_z_) && at.IsEmpty()) {
        tree.GenerateTree(x, y, z);
    }
}

engine::Routine WorldGenerator::BuildColumn(int cx, int cz) {
    // Saved edits of layers the terrain never fills (a tower into the sky) need their chunks too,
    // or they would never be replayed.
    for (int cy : WorldSave::SavedChunkLayers(cx, cz)) map->GetChunkInstance({cx, cy, cz});
    const List3D<Chunk>& chunks = map->GetChunks();
    for (int cy = chunks.GetMinY(); cy < chunks.GetMaxY(); ++cy) {
        Chunk* chunk = map->GetChunk({cx, cy, cz});
        if (!chunk) continue;
        // Meshed in this step, inside the builder's share, not at the renderer's next frame.
        if (IChunkRenderer* renderer = chunk->GetChunkRendererInstance()) {
            renderer->SetDirty();
            renderer->RebuildNow();
        }
        co_await engine::NextStep{&budget};
    }
    co_await engine::NextStep{&budget};
    for (int cy = chunks.GetMinY(); cy < chunks.GetMaxY(); ++cy) {
        Chunk* chunk = map->GetChunk({cx, cy, cz});
        if (!chunk) continue;
        // On demand: a renderer that removed itself for want of faces is made again, so the
        // chunk's saved edits still get their turn.
        if (IChunkRenderer* renderer = chunk->GetChunkRendererInstance()) renderer->ReleaseForLoading();
        co_await engine::NextStep{&budget};
    }
}

// A new world has no saved place (and a saved place that is none on the land starts on the
// surface): the player, hanging above the land while it was built, stands on it when it is shown
// instead of falling through the first seconds of play.
void WorldGenerator::StandOnTheLandIfNew() {
    if (!player) return;
    if (const std::optional<SavedPlace> saved = WorldSave::LoadPlayerPosition(); saved && !saved->onSurface) return;
    engine::Transform& body = player->transform();
    const engine::Vector3 at = body.Position();
    const int top = map->GetMaxY(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z)));
    if (top <= 0) return;   // nothing built under it: let it fall
    body.SetPosition({at.x, std::min(at.y, top + 0.5f), at.z});
}

void WorldGenerator::Show_ADS(bool, engine::SceneObject* loadingScreen, engine::SceneObject* controlLayer) {
    if (map) StandOnTheLandIfNew();
    Show(loadingScreen, false);
    ShowWorld(true);
    load_end = true;
    Show(controlLayer, true);
    if (firstSpawn) firstSpawn(spawnContr.get());
}

void WorldGenerator::Save_trees() {
    MyTrees record;
    for (std::size_t i = 0; i < list_trees.size() && i < list_cx_cz.size(); ++i)
        record.trees.push_back({list_trees[i], list_cx_cz[i]});
    for (const engine::Vector2& column : list_cx_cz_not_tree) record.not_trees.push_back({column});
    my_trees = record;
    WorldSave::SaveTrees(record);
}
