// The game scene "models": the world (block set, map, world builder), the loading screen with its
// progress bar, the on-screen controls (hidden while loading), the crosshair, and the player with
// its camera, and the wild creatures: their spawner and the collection store plug into the
// world builder's seams. The map view: the hand that raises the map, the player's marker, the map
// camera high above and the map's canvas.
#pragma once

#include "engine/math/Color.h"
#include "scenes/PauseScreen.h"

class Builder;
class InventoryGUI;
class Map;
class WorldAutosave;
class WorldGenerator;

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

class ModelsScene {
public:
    static constexpr const char* kName = "models";

    // Names of the scene's main objects, for the parts of the game (and tests) that look for them.
    static constexpr const char* kWorld = "World";
    static constexpr const char* kLoading = "Loading";
    static constexpr const char* kControls = "Controls";
    static constexpr const char* kHud = "HUD";
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kCamera = "Main Camera";
    static constexpr const char* kSpawner = "spawnContr";
    static constexpr const char* kMapCamera = "MapCamera";
    static constexpr const char* kMapCanvas = "MapCanvas";
    static constexpr const char* kMapButton = "Map button";
    static constexpr const char* kMapClose = "Map close";
    static constexpr float kMapFieldOfView = 60.0f;

    static constexpr float kEyeHeight = 1.6f;       // of the 1.8 tall body
    static constexpr float kLookSensitivity = 1.5f; // degrees per look-axis unit: about 0.15 per mouse pixel
    static constexpr float kFieldOfView = 70.0f;
    static constexpr engine::Color kSkyColor{0.53f, 0.75f, 0.95f, 1.0f};   // overhead
    static constexpr float kHorizonLift = 0.5f;   // toward white at the horizon
    static constexpr float kNearDetailDistance = 16.0f;   // blocks: leaf canopies drawn whole within it

    static void Register();                 // under kName
    static void Build(engine::Scene& scene);

private:
    static void ApplyRenderSettings();
    static engine::SceneObject& BuildLoadingScreen(engine::Scene& scene);
    static engine::SceneObject& BuildControls(engine::Scene& scene);
    static engine::SceneObject& BuildHud(engine::Scene& scene);
    static PauseScreen BuildPause(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& controls,
                                  engine::SceneObject& player);
    static void WirePauseButtons(const PauseScreen& pause, Builder& builder, WorldAutosave& autosave);
    static void BuildEditButtons(engine::Scene& scene, engine::SceneObject& controls, Builder& builder,
                                 InventoryGUI& picker);
    static engine::SceneObject& BuildPlayer(engine::Scene& scene);
    static void BuildMap(engine::Scene& scene, engine::SceneObject& hud, engine::SceneObject& controls,
                         engine::SceneObject& player);
    static void BuildCreatures(engine::Scene& scene, WorldGenerator& generator, Map& map, engine::SceneObject& player);
};
