// A small hand-built world for the catch: a stone floor, the block cells for the physics, the
// player with its camera and the game's own catch wiring (the controls under the HUD root with the
// bag on them, the catching canvas, the dialogs and the bag screen), an in-memory store with an
// empty collection, and the test's own frame loop with physics, headless visibility and the GUI.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameTestStart.h"
#include "bag/Bag.h"
#include "catching/BallCatching.h"
#include "catching/CatchingCam.h"
#include "catching/MapCells.h"
#include "catching/PlayerAI.h"
#include "config/GameInput.h"
#include "content/CreatureModel.h"
#include "content/CreatureTemplates.h"
#include "creatures/AnimalAI.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "creatures/Species.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiPass.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Maths.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Screen.h"
#include "movement/CharacterCollider.h"
#include "movement/CharacterMotor.h"
#include "scenes/CatchScreens.h"
#include "state/SceneState.h"
#include "voxel/BlockSet.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

class CatchWorld : public ::testing::Test {
protected:
    static constexpr int kTop = 60;   // the floor's top cell: feet stand at 60.5
    static constexpr float kFeet = kTop + 0.5f;

    void SetUp() override {
        StartGameTest(5);
        SceneState::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Screen::pixelsPerPoint = 1.0f;
        blockSet.Add(&stone);
        blockSet.OnActivated();
        loop.AddHooks(physics);
        loop.AddHooks(render);
        loop.AddHooks(gui);
        engine::SceneObject& world = scene().CreateObject("World");
        map = &world.Add<Map>(&blockSet);
        world.Add<MapCells>(*map);
        Floor(20);
        Serial().StartGame();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
        engine::Time::Reset();
        engine::Screen::pixelsPerPoint = 1.0f;
    }

    engine::Scene& scene() { return engine::SceneLoader::GetActiveScene(); }

    void Floor(int half) {
        for (int x = -half; x <= half; ++x)
            for (int z = -half; z <= half; ++z) map->SetBlock(&stone, x, kTop, z);
    }

    // The player at `at` looking along +z, and the catch and bag wiring of the game scene.
    void Build(engine::Vector3 at = {0.0f, kFeet, 0.0f}) {
        player = &scene().CreateObject("Player");
        player->tag = "Player";
        player->transform().SetPosition(at);
        auto& capsule = player->Add<engine::CapsuleCollider>();
        capsule.trigger = true;
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        eye = &scene().CreateObject("Main Camera", &player->transform());
        eye->tag = "MainCamera";
        eye->transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
        eye->Add<engine::Camera>().fieldOfView = 70.0f;

        engine::SceneObject& root = scene().CreateObject(CatchScreens::kHudRoot);
        controls = &scene().CreateObject("Controls", &root.transform());
        controls->Add<engine::Canvas>().sortingOrder = 1;
        engine::SceneObject& spawnerObject = scene().CreateObject("spawnContr");
        spawner = &spawnerObject.Add<SpawnController>();
        spawner->player = player;
        spawner->map = map;
        CatchScreens::Build(scene(), *controls, *player, *map, *spawner);
        bag = controls->Get<Bag>();
        flow = player->Get<PlayerAI>();
        SceneState::current.load_end = true;
        Frames(2);   // the bag's start-up
    }

    // A wild creature of the game's templates at `at`, turned to face the player (along -z).
    AnimalAI& Creature(int species, engine::Vector3 at, float yaw = 180.0f) {
        engine::SceneObject& o = scene().Create(CreatureTemplates::Wild(species), at, engine::Maths::Euler(0.0f, yaw, 0.0f));
        o.Get<CharacterCollider>()->map = map;
        AnimalAI& ai = *o.Get<AnimalAI>();
        ai.bag = bag;
        return ai;
    }
    // A species whose creature stands at least this tall (its catching view then sees open air).
    static int SpeciesTallerThan(float height, int stage) {
        for (int i = 0; i < Species::kCount; ++i)
            if (CreatureModel::Of(i)->WorldHeight() > height && Species::StageOfName(Species::NameAt(i)) == stage) return i;
        return 0;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::InputFeed::BeginFrame();
            loop.Frame(1.0f / 60.0f);
        }
    }
    // One frame with these input events played into it first.
    template <class F>
    void FrameWith(F&& events) {
        engine::InputFeed::BeginFrame();
        events();
        loop.Frame(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    void TapKey(engine::Key key) {
        FrameWith([key] { engine::InputFeed::PressKey(key); });
        FrameWith([key] { engine::InputFeed::ReleaseKey(key); });
    }
    // A swipe from `down` to `up` (pixels from the bottom-left): press, move, release.
    void Swipe(engine::Vector2 down, engine::Vector2 up) {
        FrameWith([down] {
            engine::InputFeed::MovePointer(down);
            engine::InputFeed::PressMouseButton(0);
        });
        FrameWith([down, up] { engine::InputFeed::MovePointer((down + up) * 0.5f); });
        FrameWith([up] {
            engine::InputFeed::MovePointer(up);
            engine::InputFeed::ReleaseMouseButton(0);
        });
    }
    // Until the catching camera has reached the catching view, at most `frames` frames.
    bool UntilArrived(int frames = 600) {
        for (int i = 0; i < frames && !flow->Arrived(); ++i) Frames(1);
        return flow->Arrived();
    }
    engine::SceneObject* Find(const char* name) { return scene().Find(name); }
    bool CanvasOn(const char* name) {
        engine::SceneObject* o = Find(name);
        engine::Canvas* c = o ? o->Get<engine::Canvas>() : nullptr;
        return c && c->enabled;
    }
    CatchingCam* ViewOf(AnimalAI& ai) { return ai.cam_lose->object().Get<CatchingCam>(); }
    BallCatching* BallOf(AnimalAI& ai) { return ai.cam_lose->object().GetInChildren<BallCatching>(true); }

    engine::ScopedCurrentPrefs prefs;
    Cube stone{"Stone"};
    BlockSet blockSet;
    Map* map = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* eye = nullptr;
    engine::SceneObject* controls = nullptr;
    SpawnController* spawner = nullptr;
    Bag* bag = nullptr;
    PlayerAI* flow = nullptr;
    engine::Loop loop;
    engine::PhysicsWorld physics;
    engine::RenderHooks render;
    engine::GuiPass gui;
};
