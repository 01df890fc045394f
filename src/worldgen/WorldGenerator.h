// Builds the world around the player as timed routines, one chunk column per pass: terrain, the
// column's tree, sun light, grass, then the meshes and the saved edits of its chunks. The first 26
// passes are the loading phase behind the loading screen, nearest the saved position first; after
// them the controls come back and only columns within one column of the player are built.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "state/MyTrees.h"
#include "state/SceneState.h"
#include "voxel/ColumnMap.h"
#include "worldgen/TerrainGenerator.h"
#include "worldgen/TreeGenerator.h"

class Map;

namespace engine {
class SceneObject;
class ProgressBar;
}  // namespace engine

class WorldGenerator : public engine::Component {
public:
    void OnCreate() override;   // set-up
    void OnFrame() override;    // a new building pass whenever none runs; the fog's reach

    // How far the camera can see over built land: the distance along the ground to the nearest
    // column whose meshes are not made yet, and at most `limit`.
    float BuiltReach(engine::Vector3 eye, float limit);

    engine::Routine Building();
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

    // What later parts of the game plug in: the collection's start (before the generators are
    // made) and the spawner's first spawn at the end of loading, handed `spawnContr`.
    std::function<void()> startGame;
    std::function<void(engine::SceneObject* spawnContr)> firstSpawn;

private:
    engine::Routine BuildWholeColumn(int cx, int cz);   // the column's terrain, light, grass, meshes
    void LoadTrees();
    void SetProgress(float value);
    void PullFogToTheBuiltEdge();
    float fogEnd = 0.0f;   // eased: it follows a nearer edge at once and a farther one slowly
    engine::Vector3 ColumnCentre() const;
};
