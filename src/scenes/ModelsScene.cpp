#include "scenes/ModelsScene.h"

#include "bag/Bag.h"
#include "catching/MapCells.h"
#include "catching/PlayerAI.h"
#include "config/GameInput.h"
#include "content/CreatureAlbum.h"
#include "content/CreatureTemplates.h"
#include "content/MapHand.h"
#include "content/PlayerMarker.h"
#include "engine/anim/Animator.h"
#include "content/StageIcons.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "engine/core/SceneLoader.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/gui/TouchControls.h"
#include "engine/gui/UprightLayout.h"
#include "engine/input/InputLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSettings.h"
#include "editing/Builder.h"
#include "editing/InventoryGUI.h"
#include "meshing/ChunkRenderer.h"
#include "movement/BlockCharacterCollision.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterInputController.h"
#include "movement/CharacterMotor.h"
#include "movement/CharacterMotorSwimming.h"
#include "movement/MouseLook.h"
#include "movement/PlayerCapsule.h"
#include "scenes/BlockOutline.h"
#include "scenes/BrowserTestHooks.h"
#include "scenes/CatchScreens.h"
#include "scenes/HudMessage.h"
#include "scenes/PauseScreen.h"
#include "scenes/AmbientBed.h"
#include "scenes/RenderScaleChoice.h"
#include "scenes/UnderwaterView.h"
#include "scenes/ViewDistance.h"
#include "scenes/WorldContent.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Map.h"
#include "ui/GUIManager.h"
#include "scenes/WorldAutosave.h"
#include "ui/GameGUI.h"
#include "ui/MapAnimEndStart.h"
#include "ui/MapCamera.h"
#include "ui/MapView.h"
#include "ui/PauseGUI.h"
#include "worldgen/WorldGenerator.h"

using engine::SceneObject;
using engine::Scene;

namespace {

// Canvases over each other: the loading screen covers everything, the pause screen the world, and
// the controls lie over the HUD.
constexpr int kHudOrder = 0;
constexpr int kControlsOrder = 1;
constexpr int kPauseOrder = 5;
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
    SceneObject& hud = BuildHud(scene);
    SceneObject& player = BuildPlayer(scene);
    const PauseScreen pause = BuildPause(scene, hud, controls, player);
    BuildMap(scene, hud, controls, player);

    SceneObject& world = scene.CreateObject(kWorld);
    BlockSet& blockSet = world.Add<BlockSet>();
    world.Add<WorldContent>(blockSet);
    Map& map = world.Add<Map>(&blockSet);
    map.SetChunkRendererFactory(&ChunkRenderer::CreateChunkRenderer);
    world.Add<MapCells>(map);   // thrown balls bounce off the blocks
    WorldGenerator& generator = world.Add<WorldGenerator>();
    generator.controls = &controls;
    generator.loading = &loading;
    generator.player = &player;
    generator.viewCamera = player.GetInChildren<engine::Camera>();
    BuildCreatures(scene, generator, map, player);
    SpawnController& spawner = *scene.Find(kSpawner)->Get<SpawnController>();
    CatchScreens::Build(scene, controls, player, map, spawner);
    BrowserTestHooks::Register(player, *scene.Find(kCamera), map, *controls.Get<Bag>(), spawner);
    // The catch flow switches the map: the hand that raises it, the map's camera and canvas.
    PlayerAI& flow = *player.Get<PlayerAI>();
    if (MapAnimEndStart* hand = player.GetInChildren<MapAnimEndStart>(true)) flow.rukaa_ = hand->object();
    flow.camera_map = scene.Find(kMapCamera);
    // The map pans over the built land and a little past it; the marker clears the tree tops.
    if (MapCamera* pan = flow.camera_map ? flow.camera_map->Get<MapCamera>() : nullptr) {
        engine::Ref<WorldGenerator> builder = generator;
        pan->landBuilt = [builder](int x, int z) {
            const WorldGenerator* g = builder.get();
            return !g || g->columnMap.IsBuilt(x >> 4, z >> 4);
        };
        engine::Ref<Map> land = map;
        pan->highestBlock = [land](int x, int z) {
            const Map* m = land.get();
            return m ? m->GetMaxY(x, z) : 0;
        };
    }
    if (SceneObject* mapCanvas = scene.Find(kMapCanvas)) flow.map_canvas = mapCanvas->Get<engine::Canvas>();

    player.Get<CharacterCollider>()->map = &map;
    player.Get<CharacterInputController>()->map = &map;
    player.GetInChildren<UnderwaterView>()->map = &map;
    player.GetInChildren<AmbientBed>()->map = &map;

    Builder& builder = *player.Get<Builder>();
    builder.map = &map;
    builder.world_gen = &world;
    InventoryGUI& picker = *player.Get<InventoryGUI>();
    picker.blockSet = &blockSet;
    picker.builder = &builder;
    picker.controls = controls.Get<engine::Canvas>();
    engine::Ref<InventoryGUI> pick = picker;
    builder.chooseBlock = [pick] {
        if (InventoryGUI* p = pick.get()) p->AskForBlock();
    };
    builder.zapis = [] {
        if (SceneState::current.onLeaveToMenu) SceneState::current.onLeaveToMenu();
    };
    WorldAutosave& autosave = *hud.Get<WorldAutosave>();
    autosave.builder = builder;
    WirePauseButtons(pause, builder, autosave);
    BuildEditButtons(scene, controls, builder, picker);
}

// The wild creatures: the stage icons and portraits they show, the spawner `spawnContr` with a
// template per species, and the world builder's seams: the collection is read when building
// starts and the first creatures come when loading ends.
void ModelsScene::BuildCreatures(Scene& scene, WorldGenerator& generator, Map& map, SceneObject& player) {
    static const std::array<engine::Sprite, 3> icons = StageIcons::Make();
    SceneState::current.sprites_evolve = icons;
    CreatureAlbum::RenderPortraits();   // needs the window's context; headless runs keep plain badges

    SceneObject& spawnContr = scene.CreateObject(kSpawner);
    SpawnController& spawner = spawnContr.Add<SpawnController>();
    spawner.player = &player;
    spawner.map = &map;
    spawner.ZINDLES = CreatureTemplates::AllWild();
    spawner.balls_pack = CreatureTemplates::BallsPack();   // the bag is handed over with the catch
    engine::Ref<WorldGenerator> world = generator;
    spawner.columnBuilt = [world](int x, int z) {
        WorldGenerator* builder = world.get();
        return !builder || builder->columnMap.IsBuilt(x >> 4, z >> 4);
    };

    generator.spawnContr = &spawnContr;
    generator.startGame = [] { Serial().StartGame(); };
    generator.firstSpawn = [](SceneObject* spawnerObject) {
        if (SpawnController* s = spawnerObject ? spawnerObject->Get<SpawnController>() : nullptr) s->FirstSpawn();
    };
    // The creatures in the world are saved with the world, in its transaction; leaving for the
    // menu saves both.
    engine::Ref<SpawnController> saving = spawner;
    generator.columnReleased = [saving](int cx, int cz) {
        if (SpawnController* s = saving.get()) s->LeaveColumn(cx, cz);
    };
    WorldAutosave& autosave = *scene.Find(kHud)->Get<WorldAutosave>();
    autosave.alsoSave = [saving] {
        if (SpawnController* s = saving.get()) s->ZAPIS();
    };
    engine::Ref<WorldAutosave> leaving = autosave;
    SceneState::current.onLeaveToMenu = [leaving] {
        if (WorldAutosave* a = leaving.get()) a->SaveNow();
    };
}

// The map view: the hand in the world camera's view, the player's marker, the map camera that
// looks straight down from high above it (off until the map opens, and free of the fog that
// hides the world's edge from the player), the map's canvas with its Close button, its stick and
// what the keys do, and the Map button on the controls.
void ModelsScene::BuildMap(Scene& scene, SceneObject& hud, SceneObject& controls, SceneObject& player) {
    engine::Camera& worldCamera = *player.GetInChildren<engine::Camera>();
    const MapHand::Built hand = MapHand::Build(scene, worldCamera.transform());
    SceneObject& marker = PlayerMarker::Build(scene, player.transform());

    SceneObject& mapObject = scene.CreateObject(kMapCamera);
    mapObject.transform().SetRotation(engine::Maths::Euler(90.0f, 0.0f, 0.0f));   // looking down, north up
    auto& mapCamera = mapObject.Add<engine::Camera>();
    mapCamera.enabled = false;
    mapCamera.fog = false;
    mapCamera.fieldOfView = kMapFieldOfView;
    mapCamera.nearClipPlane = 1.0f;
    mapCamera.farClipPlane = 400.0f;
    auto& body = mapObject.Add<engine::Rigidbody>();
    body.useGravity = false;   // it flies by the velocity the pan gives it, through everything
    MapCamera& pan = mapObject.Add<MapCamera>();
    pan.image_player = marker;

    SceneObject& mapCanvasObject = scene.CreateObject(kMapCanvas);
    auto& mapCanvas = mapCanvasObject.Add<engine::Canvas>();
    mapCanvas.sortingOrder = kControlsOrder;
    mapCanvas.enabled = false;
    AddWidget<engine::TouchControls>(scene, mapCanvasObject, "Map stick").layout = GameInput::kMapLayout;
    auto& title = AddWidget<engine::Text>(scene, mapCanvasObject, "Map title");
    title.text = "Map";
    title.fontSize = 44.0f;
    title.size = {300.0f, 70.0f};
    title.anchor = title.pivot = {0.5f, 1.0f};
    title.position = {0.0f, -20.0f};
    title.outline = true;
    auto& hint = AddWidget<engine::Text>(scene, mapCanvasObject, "Map keys");
    hint.text = "Move the map with the stick";
    hint.keyboardText = "Move the map: the stick or I J K L      Back: Close or M";
    hint.fontSize = 26.0f;
    hint.size = {880.0f, 50.0f};
    hint.anchor = hint.pivot = {0.5f, 0.0f};
    hint.position = {150.0f, 24.0f};   // clear of the stick at the bottom left
    hint.outline = true;
    // Upright, over the stick and across the screen, on two lines when it must.
    auto& upright = hint.object().Add<engine::UprightLayout>();
    upright.shift = {-150.0f, 240.0f};
    upright.uprightSize = {660.0f, 80.0f};

    MapView& view = hud.Add<MapView>();
    view.worldCamera = worldCamera;
    view.mapCamera = pan;
    view.controlsCanvas = controls.Get<engine::Canvas>();
    view.mapCanvas = mapCanvas;
    view.hand = hand.animator;
    view.handCallbacks = hand.callbacks;
    view.handModel = hand.model;
    view.playerMarker = marker;
    view.crosshair = hud.Get<GameGUI>()->crosshair.get();
    hand.callbacks.view = view;

    engine::Ref<MapView> map = view;
    auto& close = AddWidget<engine::Button>(scene, mapCanvasObject, kMapClose);
    close.text = "Close";
    close.size = {180.0f, 96.0f};
    close.anchor = close.pivot = {1.0f, 1.0f};
    close.position = {-24.0f, -24.0f};
    close.color = {1.0f, 1.0f, 1.0f, 0.85f};
    close.AddListener([map] { if (MapView* v = map.get()) v->CloseControl(); });

    auto& open = AddWidget<engine::Button>(scene, controls, kMapButton);
    open.text = "Map";
    open.size = {130.0f, 96.0f};
    open.anchor = open.pivot = {1.0f, 1.0f};
    open.position = {-302.0f, -24.0f};   // left of Blocks and the pause button
    open.color = {1.0f, 1.0f, 1.0f, 0.8f};
    open.AddListener([map] { if (MapView* v = map.get()) v->MapControl(); });
}

void ModelsScene::ApplyRenderSettings() {
    engine::RenderSettings::Reset();   // the world builder sets the ambient colours when it wakes
    engine::RenderSettings::skyColor = kSkyColor;
    engine::RenderSettings::horizonLift = kHorizonLift;   // a paler sky down at the horizon
    engine::RenderSettings::fog = true;
    // Fog from half way to its end; the world builder pulls the end in to the edge of what is built.
    engine::RenderSettings::fogStart = 0.5f;
    // The inside of a leaf canopy shows through its holes only from close by; further out the
    // holes have closed in the texture's small mipmaps, and the inner faces, most of a tree's,
    // would only cost the rasteriser.
    engine::RenderSettings::nearDetailDistance = kNearDetailDistance;
}

SceneObject& ModelsScene::BuildLoadingScreen(Scene& scene) {
    SceneObject& loading = scene.CreateObject(kLoading);
    engine::Canvas& canvas = loading.Add<engine::Canvas>();
    canvas.sortingOrder = kLoadingOrder;
    canvas.level = engine::LayerLevel::Dialog;   // over everything but an advertisement
    canvas.modal = true;

    auto& background = AddWidget<engine::Image>(scene, loading, "Background");
    background.size = {20000.0f, 20000.0f};   // covers a window of any shape
    background.color = {0.10f, 0.14f, 0.22f, 1.0f};

    auto& title = AddWidget<engine::Text>(scene, loading, "Title");
    title.text = "Building the world...";
    title.fontSize = 44.0f;
    title.size = {680.0f, 80.0f};   // as narrow as an upright phone
    title.position = {0.0f, 70.0f};

    auto& bar = AddWidget<engine::ProgressBar>(scene, loading, "Progress");
    bar.position = {0.0f, -20.0f};
    return loading;
}

// The controls lie under the HUD root, which the catching view hides and the end of a catch shows.
SceneObject& ModelsScene::BuildControls(Scene& scene) {
    SceneObject& root = scene.CreateObject(CatchScreens::kHudRoot);
    SceneObject& controls = scene.CreateObject(kControls, &root.transform());
    controls.Add<engine::Canvas>().sortingOrder = kControlsOrder;
    AddWidget<engine::TouchControls>(scene, controls, "Touch");
    return controls;
}

// The HUD object is the scene's game controller: the pause manager and the crosshair live on it,
// so the pause broadcasts reach both.
SceneObject& ModelsScene::BuildHud(Scene& scene) {
    SceneObject& hud = scene.CreateObject(kHud);
    hud.tag = "GameController";
    hud.Add<engine::Canvas>().sortingOrder = kHudOrder;
    auto& crosshair = AddWidget<engine::Text>(scene, hud, "Crosshair");
    crosshair.text = "+";
    crosshair.fontSize = 40.0f;
    crosshair.size = {60.0f, 60.0f};   // centred on the screen centre, the "+" centred in it
    crosshair.outline = true;          // seen on snow and on sky alike
    // Over the world view, clear of the controls' rows held either way.
    auto& message = AddWidget<engine::Text>(scene, hud, "Message");
    message.fontSize = 30.0f;
    message.size = {680.0f, 90.0f};
    message.anchor = message.pivot = {0.5f, 1.0f};
    message.position = {0.0f, -200.0f};
    message.outline = true;
    message.enabled = false;
    message.object().Add<engine::UprightLayout>().shift = {0.0f, -200.0f};
    hud.Add<HudMessage>().line = message;
    hud.Add<GUIManager>();
    hud.Add<GameGUI>().crosshair = crosshair;
    hud.Add<PauseGUI>();
    hud.Add<WorldAutosave>();   // beside the pause manager, whose "OnPause" it hears
    return hud;
}

// What a finger digs and builds with: the crosshair aims, Dig removes the outlined block, Place puts
// the chosen one in front of it, Blocks opens the picker (E on a keyboard). Taps elsewhere only
// look around or work the other controls.
void ModelsScene::BuildEditButtons(Scene& scene, SceneObject& controls, Builder& builder, InventoryGUI& picker) {
    engine::Ref<Builder> editor = builder;
    engine::Ref<InventoryGUI> blocks = picker;
    struct EditButton { const char* name; engine::Vector2 anchor; engine::Vector2 position; std::function<void()> press; };
    const EditButton buttons[] = {
        {"Dig", {1.0f, 0.5f}, {-24.0f, 40.0f}, [editor] { if (Builder* b = editor.get()) b->RemoveBlock(); }},
        {"Place", {1.0f, 0.5f}, {-24.0f, -80.0f}, [editor] { if (Builder* b = editor.get()) b->PlaceBlock(); }},
        {"Blocks", {1.0f, 1.0f}, {-136.0f, -24.0f}, [blocks] { if (InventoryGUI* p = blocks.get()) p->Toggle(); }},
    };
    for (const EditButton& wanted : buttons) {
        auto& button = AddWidget<engine::Button>(scene, controls, wanted.name);
        button.text = wanted.name;
        button.size = {wanted.anchor.y == 1.0f ? 150.0f : 140.0f, 96.0f};
        button.anchor = button.pivot = wanted.anchor;
        button.position = wanted.position;
        button.color = {1.0f, 1.0f, 1.0f, 0.8f};
        button.AddListener(wanted.press);
    }
}

// The pause screen's world buttons go to the block editor, which keeps the world's saves, and to
// the autosave, which saves all of it in one transaction and says on the panel how it went: a
// refused save must not pass for a kept world.
void ModelsScene::WirePauseButtons(const PauseScreen& pauseScreen, Builder& builder, WorldAutosave& autosave) {
    engine::Ref<Builder> editor = builder;
    engine::Ref<WorldAutosave> saving = autosave;
    autosave.line = pauseScreen.status;
    autosave.button = pauseScreen.save;
    pauseScreen.save->AddListener([saving] { if (WorldAutosave* a = saving.get()) a->PressSave(); });
    pauseScreen.menu->AddListener([editor] { if (Builder* b = editor.get()) b->menuSave(); });
    pauseScreen.confirmNewWorld->AddListener([editor] { if (Builder* b = editor.get()) b->New_World_button(); });
}

PauseScreen ModelsScene::BuildPause(Scene& scene, SceneObject& hud, SceneObject& controls, SceneObject& player) {
    const PauseScreen pause = PauseScreen::Build(scene, kPauseOrder);
    GUIManager& manager = *hud.Get<GUIManager>();
    manager.panel_pause = pause.panel;
    manager.Controls_panel = controls;
    manager.slider = pause.viewDistance;
    engine::Dropdown& detail = *pause.renderScale;
    // Every choice is shown side by side under the words "World detail": each says only its value.
    for (int i = 0; i < static_cast<int>(RenderScaleChoice::kScales.size()); ++i) {
        const std::string label = RenderScaleChoice::Label(i);
        const std::size_t value = label.find(": ");
        detail.options.push_back(value == std::string::npos ? label : label.substr(value + 2));
    }
    const float chosen = RenderScaleChoice::FromPrefs();
    engine::RenderScale::chosen = chosen;
    detail.SetValueWithoutNotify(RenderScaleChoice::OptionOf(chosen));
    detail.AddListener([](int option) {
        RenderScaleChoice::Apply(RenderScaleChoice::kScales[static_cast<std::size_t>(option)]);
    });
    manager.player_cam = player.GetInChildren<engine::Camera>();
    engine::Ref<GUIManager> resume = manager;
    pause.resume->AddListener([resume] { if (GUIManager* m = resume.get()) m->PauseButton(); });

    auto& pauseButton = AddWidget<engine::Button>(scene, controls, "Pause button");
    pauseButton.text = "II";
    pauseButton.size = {96.0f, 96.0f};
    pauseButton.anchor = pauseButton.pivot = {1.0f, 1.0f};   // the top-right corner
    pauseButton.position = {-24.0f, -24.0f};
    pauseButton.AddListener([resume] { if (GUIManager* m = resume.get()) m->PauseButton(); });
    return pause;
}

SceneObject& ModelsScene::BuildPlayer(Scene& scene) {
    SceneObject& player = scene.CreateObject(kPlayer);
    player.tag = "Player";
    player.transform().SetPosition({0.0f, Builder::kHoldHeight, 0.0f});   // a new world: above the origin
    // The controller comes first: each physics step it hands this step's input to the motor it
    // chose, and the motors run after it in the same step.
    player.Add<CharacterInputController>();
    PlayerCapsule{}.ApplyTo(player.Add<CharacterCollider>());
    player.Add<CharacterMotor>();
    player.Add<CharacterMotorSwimming>().enabled = false;   // the controller switches motors
    MouseLook& yaw = player.Add<MouseLook>();
    yaw.axis = MouseLook::Axis::Y;
    yaw.sensitivity = kLookSensitivity;
    Builder& builder = player.Add<Builder>();
    builder.cursorTemplate = &BlockOutline::Make;
    CharacterCollider& body = *player.Get<CharacterCollider>();
    engine::Transform& feet = player.transform();
    // A new block may not stand where the player's body is (this also asks for a step-up, as any
    // block contact does).
    builder.characterCollider = [&body, &feet](engine::Vector3 blockPos) {
        return BlockCharacterCollision::GetContactBlockCharacter(blockPos, feet.Position(), body).has_value();
    };
    player.Add<InventoryGUI>();
    // What the creatures' encounter ranges and the ball packs feel of the player.
    auto& volume = player.Add<engine::CapsuleCollider>();
    const PlayerCapsule capsule;
    volume.trigger = true;
    volume.radius = capsule.radius;
    volume.height = capsule.height;
    volume.center = {0.0f, capsule.height * 0.5f, 0.0f};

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
    eye.Add<AmbientBed>();
    return player;
}
