// The game scene built headless: what it is made of, how its parts are wired, and the switch from
// the loading screen to the controls.
#include "GameTestStart.h"
#include "creatures/SpawnController.h"
#include <gtest/gtest.h>

#include <cstdlib>

#include "config/GameInput.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/ProgressBar.h"
#include "engine/gui/Text.h"
#include "engine/gui/TouchControls.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "voxel/Map.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterInputController.h"
#include "movement/CharacterMotor.h"
#include "movement/CharacterMotorSwimming.h"
#include "movement/MouseLook.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "worldgen/WorldGenerator.h"

namespace {

// Each test gets its own preference store and loop. Load builds the scene without running a frame,
// so a test can look at the wiring as it was built; time then passes only when the test steps the
// loop itself, mostly 0.02 s at a time. Scene objects are found by name through Object and
// Inactive.
class ModelsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartGameTest(3);
    }
    void TearDown() override {
        // The loader and the input feed are static, so a scene or a held key left here would reach
        // the next test.
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
    }
    void Load() {
        ModelsScene::Register();
        // Load only asks for the scene; LoadPendingScene makes the switch at once, so its objects
        // can be looked up without a frame. Registering on each call lets a test load again after
        // a Reset.
        engine::SceneLoader::Load(ModelsScene::kName);
        engine::SceneLoader::LoadPendingScene();
    }
    // By name, shown or hidden; the scene's names are constants, so a miss is a broken scene.
    static engine::SceneObject& Object(const char* name) {
        engine::SceneObject* found = Inactive(name);
        // A gtest ASSERT needs a void function and this one returns a reference, so a missing name
        // ends the whole run.
        if (!found) std::abort();
        return *found;
    }
    static engine::SceneObject* Inactive(const char* name) {
        engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        // Goes through the scene's objects by index without asking whether they are on, which is
        // how the hidden controls are found too. If two share a name, the first one wins; with no
        // match the result is null.
        for (std::size_t i = 0; i < scene.objectCount(); ++i)
            if (scene.objectAt(i).name == name) return &scene.objectAt(i);
        return nullptr;
    }

    // Declared before the loop, so it is in place before SetUp runs and is destroyed after the
    // loop.
    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
};

}  // namespace

TEST_F(ModelsSceneTest, ThePlayerWalksWithTheGameBodyAndLooksThroughTheMainCameraAtItsEyes) {
    Load();
    engine::SceneObject& player = Object(ModelsScene::kPlayer);
    EXPECT_EQ(player.tag, "Player");
    Map* map = Object(ModelsScene::kWorld).Get<Map>();

    auto* collider = player.Get<CharacterCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->height, 1.8f);
    EXPECT_FLOAT_EQ(collider->radius, 0.3f);
    EXPECT_TRUE(collider->IsPlayer);
    EXPECT_EQ(collider->map, map);
    auto* controller = player.Get<CharacterInputController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->map, map);
    // Pointers are compared, not settings: the controller has to drive the very motors that sit on
    // the player's own object.
    EXPECT_EQ(controller->motor, player.Get<CharacterMotor>());
    EXPECT_EQ(controller->waterMotor, player.Get<CharacterMotorSwimming>());
    EXPECT_FALSE(controller->waterMotor->enabled);   // on land until the controller finds water

    // Off behind the loading screen: the eye's camera, tagged as the main one.
    engine::Camera* camera = Object(ModelsScene::kCamera).Get<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->object().HasTag("MainCamera"));
    // As a child of the player the camera follows the body and its yaw, and its local position is
    // simply the height of the eyes above the player's origin.
    EXPECT_EQ(camera->transform().parent(), &player.transform());
    EXPECT_EQ(camera->transform().LocalPosition(), engine::Vector3(0.0f, ModelsScene::kEyeHeight, 0.0f));
    // Yaw turns the body (and so the walking direction), pitch only the camera.
    EXPECT_EQ(player.Get<MouseLook>()->axis, MouseLook::Axis::Y);
    EXPECT_EQ(camera->object().Get<MouseLook>()->axis, MouseLook::Axis::X);
}

TEST_F(ModelsSceneTest, TheViewDistanceComesFromThePreferences) {
    // stored is used only when store is true; far is the clip distance expected after loading, and
    // warned says whether the log must name PlayerFar.
    struct Case { const char* name; int stored; bool store; float far; bool warned; };
    // Values outside the range go to the nearest end, 1000 to 200 and 5 to 20, with a warning.
    // Negative ones are not clamped to 20: -40 and -1 both give the default 80, also with a
    // warning, while a stored 0 gives 80 silently.
    for (auto [name, stored, store, far, warned] : {Case{"missing", 0, false, 80.0f, false},
                                                    {"stored 0 counts as missing", 0, true, 80.0f, false},
                                                    {"chosen", 120, true, 120.0f, false},
                                                    {"negative", -40, true, 80.0f, true},
                                                    {"minus one", -1, true, 80.0f, true},
                                                    {"beyond the slider", 1000, true, 200.0f, true},
                                                    {"below the slider", 5, true, 20.0f, true}}) {
        SCOPED_TRACE(name);
        prefs->DeleteAll();
        if (store) prefs->SetInt("PlayerFar", stored);
        // Capturing starts before Load, since the warning is written while the scene is built, and
        // ends with each turn, so one case's warning cannot count for the next.
        engine::Debug::Capture log;
        Load();
        engine::Camera* camera = Object(ModelsScene::kCamera).Get<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->farClipPlane, far);
        EXPECT_EQ(log.Contains("PlayerFar"), warned);
        if (warned) {
            // The cast drops the decimals to match the logged text: 200.0f becomes "using 200".
            EXPECT_TRUE(log.Contains("using " + std::to_string(static_cast<int>(far))));
        }
        loop.RunFrames(2, 0.02f);   // the pause manager's first frame: the slider and the camera keep the value said
        EXPECT_FLOAT_EQ(camera->farClipPlane, far);
        // Drops this case's scene so that the next Load builds a camera from the next stored
        // value.
        engine::SceneLoader::Reset();
    }
}

TEST_F(ModelsSceneTest, TheWorldBuilderHasTheGameBlocksAndTheSceneObjectsItSwitches) {
    Load();
    engine::SceneObject& world = Object(ModelsScene::kWorld);
    auto* generator = world.Get<WorldGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->map, world.Get<Map>());
    // The generator holds plain addresses of scene objects, so each must be the object found under
    // that name and not another one like it.
    EXPECT_EQ(generator->player, &Object(ModelsScene::kPlayer));
    EXPECT_EQ(generator->loading, &Object(ModelsScene::kLoading));
    EXPECT_EQ(generator->controls, &Object(ModelsScene::kControls));
    EXPECT_EQ(generator->spawnContr, &Object(ModelsScene::kSpawner));
    EXPECT_NE(generator->spawnContr->Get<SpawnController>(), nullptr);
    EXPECT_TRUE(generator->startGame && generator->firstSpawn);
    EXPECT_NE(generator->pbp, nullptr);
    EXPECT_EQ(SceneState::current.player_save_pos, engine::Vector3(0.0f, 100.0f, 0.0f));

    const BlockSet* blocks = world.Get<BlockSet>();
    for (const char* name : {"Grass", "Dirt", "Sand", "Stone", "Water", "Wood0", "Wood3", "Leaves", "Leaves1"})
        EXPECT_NE(blocks->GetBlock(name), nullptr) << name;
    // Every atlas has its material, so every chunk submesh can be drawn.
    for (engine::Material* material : blocks->GetMaterials(static_cast<int>(blocks->GetAtlases().size())))
        EXPECT_NE(material, nullptr);
    EXPECT_EQ(engine::RenderSettings::skyColor, ModelsScene::kSkyColor);
    EXPECT_TRUE(engine::RenderSettings::fog);
}

TEST_F(ModelsSceneTest, TheLoadingScreenGivesWayToTheControlsAndTheCrosshairStaysInTheMiddle) {
    Load();   // no "StartSize": only the column under the player is loaded, which is quick
    engine::SceneObject* controls = &Object(ModelsScene::kControls);
    EXPECT_FALSE(controls->IsOnSelf());
    EXPECT_FALSE(engine::TouchControls::shown());
    EXPECT_TRUE(Object(ModelsScene::kLoading).IsOnSelf());
    // Nobody sees the world under the loading screen: it is not drawn.
    EXPECT_EQ(engine::Camera::main(), nullptr);

    // At most 600 frames, 12 s of game time, so a world that never finishes fails the assertion
    // below and does not hang the test.
    for (int i = 0; i < 600 && !WorldGenerator::load_end; ++i) loop.Frame(0.02f);
    ASSERT_TRUE(WorldGenerator::load_end);
    EXPECT_EQ(engine::Camera::main(), Object(ModelsScene::kCamera).Get<engine::Camera>());
    EXPECT_TRUE(controls->IsOnSelf());
    EXPECT_TRUE(engine::TouchControls::shown());
    EXPECT_FALSE(Object(ModelsScene::kLoading).IsOnSelf());

    const engine::SceneObject& hud = Object(ModelsScene::kHud);
    ASSERT_NE(hud.Get<engine::Canvas>(), nullptr);
    const auto* crosshair = hud.GetInChildren<engine::Text>();
    ASSERT_NE(crosshair, nullptr);
    EXPECT_EQ(crosshair->text, "+");
    // Anchor and pivot both at one half put the middle of the text on the middle of its parent,
    // whatever the window's size.
    EXPECT_EQ(crosshair->anchor, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(crosshair->pivot, engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(crosshair->alignment, engine::TextAnchor::MiddleCenter);
}

// The map in the whole game scene: the Map button on the controls raises the hand, the map camera
// shows 0.85 s after the hand left its rest; Escape on the map closes it without pausing, and so
// does Close on the map's canvas: the world view and the controls come back.
TEST_F(ModelsSceneTest, TheMapButtonOpensTheMapAndEscapeOrCloseBringTheWorldBackWithoutAPause) {
    // Turns the escape flag into a single tap: press and release are fed in one frame and the flag
    // is cleared. BeginFrame runs even when there is nothing to press, so each frame starts its
    // input afresh.
    struct Keys : engine::FrameHooks {
        bool escape = false;
        void ReadEvents() override {
            engine::InputFeed::BeginFrame();
            if (!escape) return;
            engine::InputFeed::PressKey(engine::Key::Escape);
            engine::InputFeed::ReleaseKey(engine::Key::Escape);
            escape = false;
        }
    } keys;
    loop.AddHooks(keys);
    Load();
    // The map is tried only once the world has loaded, again within 600 frames.
    for (int i = 0; i < 600 && !SceneState::current.load_end; ++i) loop.Frame(0.02f);
    ASSERT_TRUE(SceneState::current.load_end);
    engine::Camera* world = Object(ModelsScene::kCamera).Get<engine::Camera>();
    engine::Camera* map = Object(ModelsScene::kMapCamera).Get<engine::Camera>();
    engine::Canvas* controls = Object(ModelsScene::kControls).Get<engine::Canvas>();
    engine::Canvas* mapCanvas = Object(ModelsScene::kMapCanvas).Get<engine::Canvas>();
    engine::Animator* hand = Object("Hand").Get<engine::Animator>();
    ASSERT_TRUE(world && map && controls && mapCanvas && hand);
    EXPECT_FALSE(map->enabled);
    EXPECT_FALSE(mapCanvas->enabled);

    // For an opening whose timing is not measured: 60 frames are 1.2 s, enough for the 0.85 s the
    // hand needs.
    auto openMap = [&] {
        ASSERT_TRUE(Object(ModelsScene::kMapButton).Get<engine::Button>()->Click());
        EXPECT_TRUE(SceneState::current.anim_map);
        for (int i = 0; i < 60 && !SceneState::current.map_is_open; ++i) loop.Frame(0.02f);
        ASSERT_TRUE(SceneState::current.map_is_open);
    };
    // The first opening is spelled out without openMap, because the moment the hand leaves its
    // rest state has to be caught.
    ASSERT_TRUE(Object(ModelsScene::kMapButton).Get<engine::Button>()->Click());
    EXPECT_TRUE(SceneState::current.anim_map);
    for (int i = 0; i < 10 && hand->currentState() == "NON"; ++i) loop.Frame(0.02f);
    ASSERT_NE(hand->currentState(), "NON");
    // The delay is counted from the first frame in which the hand is seen out of "NON", not from
    // the click.
    const float left = engine::Time::time;
    // Together with the next loop this brackets the 0.85 s: the map must stay closed for 0.8 s,
    // about 40 frames, and then open within five more, that is by about 0.9 s.
    while (engine::Time::time < left + 0.8f) {
        ASSERT_FALSE(SceneState::current.map_is_open);
        loop.Frame(0.02f);
    }
    for (int i = 0; i < 5 && !SceneState::current.map_is_open; ++i) loop.Frame(0.02f);
    ASSERT_TRUE(SceneState::current.map_is_open);
    // Read before another frame runs, so the marker and the camera belong to the same moment; the
    // camera hangs 40 straight above the marker.
    const engine::Vector3 marker = Object("PlayerMarker").transform().Position();   // in the frame it opened
    EXPECT_EQ(map->transform().Position(), marker + engine::Vector3(0.0f, 40.0f, 0.0f));
    EXPECT_FALSE(world->enabled);
    EXPECT_TRUE(map->enabled);
    EXPECT_FALSE(map->fog);
    EXPECT_FALSE(controls->enabled);
    EXPECT_TRUE(mapCanvas->enabled);
    EXPECT_TRUE(engine::TouchControls::shown());   // the map's own stick
    EXPECT_EQ(engine::TouchControls::CurrentLayout(), GameInput::kMapLayout);

    // The next ReadEvents makes one tap of this, and three frames leave time for it to take
    // effect.
    keys.escape = true;
    loop.RunFrames(3, 0.02f);
    // The time scale tells whether the game was paused: still 1 means the Escape that closed the
    // map did nothing more.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(SceneState::current.map_is_open);
    EXPECT_TRUE(world->enabled);
    EXPECT_TRUE(controls->enabled);
    EXPECT_FALSE(mapCanvas->enabled);
    // The map closes before the hand is down, so anim_map is checked only after another 0.8 s.
    loop.RunFrames(40, 0.02f);
    EXPECT_FALSE(SceneState::current.anim_map);

    openMap();
    ASSERT_TRUE(Object(ModelsScene::kMapClose).Get<engine::Button>()->Click());
    // No frame runs between the click and these checks: Close has to restore the view and the
    // controls within the click itself.
    EXPECT_FALSE(SceneState::current.map_is_open);
    EXPECT_TRUE(world->enabled);
    EXPECT_FALSE(map->enabled);
    EXPECT_TRUE(controls->enabled);
    EXPECT_FALSE(mapCanvas->enabled);
    EXPECT_EQ(engine::TouchControls::CurrentLayout(), "");
    loop.RunFrames(40, 0.02f);
    // The hand must be back in the state that the first opening waited for it to leave.
    EXPECT_EQ(hand->currentState(), "NON");
    EXPECT_FALSE(SceneState::current.anim_map);
    // The loop belongs to the fixture and outlives the local keys, so the hook is taken off before
    // keys goes away.
    loop.RemoveHooks(keys);
}
