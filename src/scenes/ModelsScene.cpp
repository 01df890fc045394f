#include "scenes/ModelsScene.h"

#include "engine/core/SceneLoader.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Text.h"
#include "engine/gui/TouchControls.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "meshing/ChunkRenderer.h"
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
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"
#include "worldgen/WorldGenerator.h"

using engine::SceneObject;
using engine::Scene;

namespace {

// Canvases over each other: the loading screen covers everything, the controls lie over the HUD.
constexpr int kHudOrder = 0;
constexpr int kControlsOrder = 1;
constexpr int kLoadingOrder = 10;

template <class W>
W& AddWidget(Scene& scene, SceneObject& canvas, const char* name) {
    return scene.CreateObject(name, &canvas.transform()).Add<W>();
}

}  // namespace

void ModelsScene::Register() { engine::SceneLoader::Register(kName, Build); }

void ModelsScene::Build(Scene& scene) {
    SceneState::Reset();   // nothing of an earlier scene is shared with this one
    ApplyRenderSettings();
    SceneObject& loading = BuildLoadingScreen(scene);
    SceneObject& controls = BuildControls(scene);
    BuildHud(scene);
    SceneObject& player = BuildPlayer(scene);

    SceneObject& world = scene.CreateObject(kWorld);
    BlockSet& blockSet = world.Add<BlockSet>();
    world.Add<WorldContent>(blockSet);
    Map& map = world.Add<Map>(&blockSet);
    map.SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
    WorldGenerator& generator = world.Add<WorldGenerator>();
    generator.controls = &controls;
    generator.loading = &loading;
    generator.player = &player;
    // No spawner and no collection store yet: `spawnContr`, `startGame` and `firstSpawn` stay empty.

    player.Get<CharacterCollider>()->map = &map;
    player.Get<CharacterInputController>()->map = &map;
    player.GetInChildren<UnderwaterView>()->map = &map;
}

void ModelsScene::ApplyRenderSettings() {
    engine::RenderSettings::Reset();   // the world builder sets the ambient colours when it wakes
    engine::RenderSettings::skyColor = kSkyColor;
    engine::RenderSettings::horizonLift = kHorizonLift;   // a paler sky down at the horizon
    engine::RenderSettings::fog = true;
    // Fog from half way to its end; the world builder pulls the end in to the edge of what is built.
    engine::RenderSettings::fogStart = 0.5f;
}

SceneObject& ModelsScene::BuildLoadingScreen(Scene& scene) {
    SceneObject& loading = scene.CreateObject(kLoading);
    loading.Add<engine::Canvas>().sortingOrder = kLoadingOrder;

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

SceneObject& ModelsScene::BuildControls(Scene& scene) {
    SceneObject& controls = scene.CreateObject(kControls);
    controls.Add<engine::Canvas>().sortingOrder = kControlsOrder;
    AddWidget<engine::TouchControls>(scene, controls, "Touch");
    return controls;
}

void ModelsScene::BuildHud(Scene& scene) {
    SceneObject& hud = scene.CreateObject(kHud);
    hud.Add<engine::Canvas>().sortingOrder = kHudOrder;
    auto& crosshair = AddWidget<engine::Text>(scene, hud, "Crosshair");
    crosshair.text = "+";
    crosshair.fontSize = 40.0f;
    crosshair.size = {60.0f, 60.0f};   // centred on the screen centre, the "+" centred in it
    crosshair.outline = true;          // seen on snow and on sky alike
}

SceneObject& ModelsScene::BuildPlayer(Scene& scene) {
    SceneObject& player = scene.CreateObject(kPlayer);
    player.tag = "Player";
    player.transform().SetPosition({0.0f, PlayerStart::kHoldHeight, 0.0f});   // a new world: above the origin
    // The controller comes first: each physics step it hands this step's input to the motor it
    // chose, and the motors run after it in the same step.
    player.Add<CharacterInputController>();
    PlayerCapsule{}.ApplyTo(player.Add<CharacterCollider>());
    player.Add<CharacterMotor>();
    player.Add<CharacterMotorSwimming>().enabled = false;   // the controller switches motors
    MouseLook& yaw = player.Add<MouseLook>();
    yaw.axis = MouseLook::Axis::Y;
    yaw.sensitivity = kLookSensitivity;
    player.Add<PlayerStart>();
    player.Add<PointerLock>();

    SceneObject& eye = scene.CreateObject(kCamera, &player.transform());
    eye.tag = "MainCamera";
    eye.transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    auto& camera = eye.Add<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = ViewDistance::FromPrefs();
    MouseLook& pitch = eye.Add<MouseLook>();
    pitch.axis = MouseLook::Axis::X;
    pitch.sensitivity = kLookSensitivity;
    eye.Add<UnderwaterView>();
    return player;
}
