#include "scenes/ModelsScene.h"

#include "engine/core/SceneManager.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Text.h"
#include "engine/gui/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "voxel/Map.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterInputController.h"
#include "movement/CharacterMotor.h"
#include "movement/CharacterMotorSwimming.h"
#include "movement/MouseLook.h"
#include "movement/PlayerCapsule.h"
#include "scenes/PlayerStart.h"
#include "scenes/PointerLock.h"
#include "scenes/UnderwaterView.h"
#include "scenes/ViewDistance.h"
#include "scenes/WorldContent.h"
#include "voxel/BlockSet.h"
#include "worldgen/WorldGenerator.h"

using engine::GameObject;
using engine::Scene;

namespace {

// Canvases over each other: the loading screen covers everything, the controls lie over the HUD.
constexpr int kHudOrder = 0;
constexpr int kControlsOrder = 1;
constexpr int kLoadingOrder = 10;

template <class W>
W& AddWidget(Scene& scene, GameObject& canvas, const char* name) {
    return scene.CreateGameObject(name, &canvas.transform()).AddComponent<W>();
}

}  // namespace

void ModelsScene::Register() { engine::SceneManager::Register(kName, Build); }

void ModelsScene::Build(Scene& scene) {
    ApplyRenderSettings();
    GameObject& loading = BuildLoadingScreen(scene);
    GameObject& controls = BuildControls(scene);
    BuildHud(scene);
    GameObject& player = BuildPlayer(scene);

    GameObject& world = scene.CreateGameObject(kWorld);
    BlockSet& blockSet = world.AddComponent<BlockSet>();
    world.AddComponent<WorldContent>(blockSet);
    Map& map = world.AddComponent<Map>(&blockSet);
    WorldGenerator& generator = world.AddComponent<WorldGenerator>();
    generator.controls = &controls;
    generator.loading = &loading;
    generator.player = &player;
    generator.savedPlayerPosition = [] { return PlayerStart::player_save_pos; };
    // No spawner and no collection store yet: `spawnContr`, `startGame` and `firstSpawn` stay empty.

    player.GetComponent<CharacterCollider>()->map = &map;
    player.GetComponent<CharacterInputController>()->map = &map;
    player.GetComponentInChildren<UnderwaterView>()->map = &map;
}

void ModelsScene::ApplyRenderSettings() {
    engine::RenderSettings::Reset();   // the world builder sets the ambient colours when it wakes
    engine::RenderSettings::skyColor = kSkyColor;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogStart = 0.6f;
}

GameObject& ModelsScene::BuildLoadingScreen(Scene& scene) {
    GameObject& loading = scene.CreateGameObject(kLoading);
    loading.AddComponent<engine::Canvas>().sortingOrder = kLoadingOrder;

    auto& background = AddWidget<engine::Image>(scene, loading, "Background");
    background.size = {20000.0f, 20000.0f};   // covers a window of any shape
    background.color = {0.10f, 0.14f, 0.22f, 1.0f};

    auto& title = AddWidget<engine::Text>(scene, loading, "Title");
    title.text = "Building the world...";
    title.fontSize = 44.0f;
    title.size = {900.0f, 80.0f};
    title.position = {0.0f, 70.0f};

    auto& bar = AddWidget<engine::ProgressBar>(scene, loading, "Progress");
    bar.position = {0.0f, -20.0f};
    return loading;
}

GameObject& ModelsScene::BuildControls(Scene& scene) {
    GameObject& controls = scene.CreateGameObject(kControls);
    controls.AddComponent<engine::Canvas>().sortingOrder = kControlsOrder;
    AddWidget<engine::TouchControls>(scene, controls, "Touch");
    return controls;
}

void ModelsScene::BuildHud(Scene& scene) {
    GameObject& hud = scene.CreateGameObject(kHud);
    hud.AddComponent<engine::Canvas>().sortingOrder = kHudOrder;
    auto& crosshair = AddWidget<engine::Text>(scene, hud, "Crosshair");
    crosshair.text = "+";
    crosshair.fontSize = 40.0f;
    crosshair.size = {60.0f, 60.0f};   // centred on the screen centre, the "+" centred in it
    crosshair.outline = true;          // seen on snow and on sky alike
}

GameObject& ModelsScene::BuildPlayer(Scene& scene) {
    GameObject& player = scene.CreateGameObject(kPlayer);
    player.tag = "Player";
    player.transform().SetPosition({0.0f, PlayerStart::kHoldHeight, 0.0f});   // a new world: above the origin
    // The controller comes first: each physics step it hands this step's input to the motor it
    // chose, and the motors run after it in the same step.
    player.AddComponent<CharacterInputController>();
    PlayerCapsule{}.ApplyTo(player.AddComponent<CharacterCollider>());
    player.AddComponent<CharacterMotor>();
    player.AddComponent<CharacterMotorSwimming>().enabled = false;   // the controller switches motors
    MouseLook& yaw = player.AddComponent<MouseLook>();
    yaw.axis = MouseLook::Axis::Y;
    yaw.sensitivity = kLookSensitivity;
    player.AddComponent<PlayerStart>();
    player.AddComponent<PointerLock>();

    GameObject& eye = scene.CreateGameObject(kCamera, &player.transform());
    eye.tag = "MainCamera";
    eye.transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = ViewDistance::FromPrefs();
    MouseLook& pitch = eye.AddComponent<MouseLook>();
    pitch.axis = MouseLook::Axis::X;
    pitch.sensitivity = kLookSensitivity;
    eye.AddComponent<UnderwaterView>();
    return player;
}
