// Builds the world around the player as timed routines, one chunk column per pass: terrain, the
// column's tree, sun light, grass, then the meshes and the saved edits of its chunks. The steps of
// a pass keep their order, but a frame runs as many of them as fit its share of the frame (most of
// it behind the loading screen, a quarter of a 60 Hz frame in play). The first 26 passes are the
// loading phase behind the loading screen, nearest the saved position first, and the world is not
// drawn meanwhile; after them the controls come back and every column whose centre lies within
// the view distance and one column more is built, nearest the player first.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/StepBudget.h"
#include "engine/math/MathTypes.h"
#include "state/MyTrees.h"
#include "state/SceneState.h"
#include "voxel/ColumnMap.h"
#include "voxel/Vector2i.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/TreeGenerator.h"

class Map;

namespace engine {
class Camera;
class SceneObject;
class ProgressBar;
}  // namespace engine

class WorldGenerator : public engine::Component {
public:
    void OnCreate() override;   // set-up
    void OnFrame() override;    // the passes, started once and then going on; the fog's reach
    void OnDeactivated() override;

    // How far the camera can see over built land: the distance along the ground to the nearest
    // column whose meshes are not made yet, and at most `limit`.
    float BuiltReach(engine::Vector3 eye, float limit);

    engine::Routine Building();   // one pass
    // Where the play phase builds: columns whose centre lies within this distance of the player
    // (the view distance, 20 to 200, and one column more, so the fog never reaches an edge).
    float BuildReach();
    std::optional<Vector3i> NearestMissingColumn();
    engine::Routine GenerateColumn(int cx, int cz);
    engine::Routine BuildColumn(int cx, int cz);
    void Show_ADS(bool go, engine::SceneObject* loading, engine::SceneObject* controls);
    void Save_trees();
    // The tree decision of a column whose terrain was just generated (the end of GenerateColumn).
    void DecideTree(int cx, int cz);

    engine::Ref<Map> map;   // the Map on this object
    ColumnMap columnMap;
    ColumnMap finishedColumns;   // columns whose terrain, light and meshes are all made
    std::unique_ptr<TerrainGenerator> terrainGenerator;
    std::vector<TreeGenerator> treeGenerator;
    bool building = false;
    engine::Ref<engine::SceneObject> controls;
    engine::Ref<engine::SceneObject> loading;
    int ch = 0;
    engine::Ref<engine::SceneObject> player;
    static inline bool& load_end = SceneState::current.load_end;
    static inline bool& load_blocks = SceneState::current.load_blocks;
    bool load_not_end = true;
    engine::Ref<engine::ProgressBar> pbp;
    MyTrees my_trees;
    std::vector<engine::Vector3> list_trees;
    std::vector<engine::Vector2> list_cx_cz;
    std::vector<engine::Vector2> list_cx_cz_not_tree;
    engine::Vector2 cx_cz_{0.0f};
    engine::Vector3 x_y_z_{0.0f};
    engine::Ref<engine::SceneObject> spawnContr;
    int count_start_chunk = 0;

    // The camera whose far clip is the view distance; the main camera when not set. It is off
    // while the loading screen covers the view.
    engine::Ref<engine::Camera> viewCamera;
    // Each frame's share for building, in seconds; none (0) gives every step a frame of its own.
    double loadingShare = 0.012;
    double playShare = 0.004;
    // Told of every column a pass starts, in order, and of every column given back.
    std::function<void(int cx, int cz)> columnStarted;
    std::function<void(int cx, int cz)> columnReleased;
    // Built columns whose centre lies farther than the building's reach and this much more give
    // back their meshes, blocks and light; they are built again from the seeds on return.
    float releaseMargin = 48.0f;
    void ReleaseFarColumns();
    // The frame's share being spent; its clock may be another in tests.
    engine::StepBudget budget{0.0};

    // What later parts of the game plug in: the collection's start (before the generators are
    // made) and the spawner's first spawn at the end of loading, handed `spawnContr`.
    std::function<void()> startGame;
    std::function<void(engine::SceneObject* spawnContr)> firstSpawn;

private:
    engine::Routine Passes();   // one pass after another, within the frame's share
    engine::Routine BuildWholeColumn(int cx, int cz);
    engine::Camera* ViewCamera() const;
    void ShowWorld(bool shown);
    void StandOnTheLandIfNew();   // the column's terrain, light, grass, meshes
    void LoadTrees();
    void SetProgress(float value);
    void PullFogToTheBuiltEdge();
    bool passesRunning = false;
    bool passBuilt = false;   // the last pass found a column
    bool endOfLoadingDue = false;
    std::vector<Vector2i> finishedList;   // the columns of finishedColumns
    void ReleaseColumn(int cx, int cz);
    float fogEnd = 0.0f;   // eased: it follows a nearer edge at once and a farther one slowly
    engine::Vector3 ColumnCentre() const;
};
