// From the main menu into a new world and back, headless: the size chosen in the menu, a spent ball
// and a caught species, a save, Back to menu and Continue find the world, the player's place, the
// bag and the balls as they were saved; a new world from the menu keeps only the size, "Rate" and the two volumes.
// (A whole catch with a swipe is played in CatchingEndToEndTest.)
#include <gtest/gtest.h>

#include "GameTestStart.h"
#include "bag/Bag.h"
#include "config/GameInput.h"
#include "creatures/Serial.h"
#include "editing/Builder.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Button.h"
#include "engine/gui/Dropdown.h"
#include "engine/gui/GuiPass.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Screen.h"
#include "scenes/GameMain.h"
#include "scenes/MenuScene.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"
#include "ui/MenuGL.h"

namespace {

class MenuRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        StartGameTest(21);
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        loop.AddHooks(physics);
        loop.AddHooks(render);
        loop.AddHooks(gui);
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::InputFeed::BeginFrame();
            loop.Frame(1.0f / 60.0f);
        }
    }
    std::string SceneName() { return engine::SceneLoader::GetActiveScene().name(); }
    template <class T>
    T& Find() {
        T* found = engine::SceneLoader::GetActiveScene().FindFirst<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    bool UntilWorldLoaded() {
        for (int i = 0; i < 20000 && !(SceneName() == ModelsScene::kName && SceneState::current.load_end); ++i) Frames(1);
        Frames(30);
        return SceneState::current.load_end;
    }

    engine::ScopedCurrentPrefs prefs;
    engine::ScopedAdvertising<engine::ScriptedAdService> ads;
    engine::Loop loop;
    engine::PhysicsWorld physics;
    engine::RenderHooks render;
    engine::GuiPass gui;
};

TEST_F(MenuRoundTrip, AWorldSavedAndLeftForTheMenuComesBackWithItsPlaceBagAndBalls) {
    engine::SceneLoader::Load(MenuScene::kName);
    engine::SceneLoader::LoadPendingScene();
    Frames(2);
    ASSERT_EQ(SceneName(), MenuScene::kName);
    EXPECT_FALSE(Find<MenuGL>().load->interactable);   // a fresh install has nothing to continue
    Find<MenuGL>().size_world->SetValue(2);            // the largest world
    Find<MenuGL>().StartNewGame();
    ASSERT_TRUE(UntilWorldLoaded());
    EXPECT_EQ(prefs->GetInt("StartSize"), 5);

    Bag& bag = Find<Bag>();
    EXPECT_EQ(Bag::balls, Bag::kNewWorldBalls);
    bag.SetBalls(-1);                                  // a ball thrown
    ASSERT_TRUE(Serial().Is_zindle_exist("Charm"));   // and the species it caught
    bag.SetNextInv("Charm");
    Builder& builder = Find<Builder>();
    // A new world drops the player from high above: save once it stands.
    float lastHeight = -1.0f;
    for (int still = 0, i = 0; still < 30 && i < 3000; ++i) {
        Frames(1);
        const float y = builder.transform().Position().y;
        still = y == lastHeight ? still + 1 : 0;
        lastHeight = y;
    }
    const engine::Vector3 saved = builder.transform().Position();
    ASSERT_TRUE(builder.Save_butt());

    builder.menuSave();
    Frames(3);
    ASSERT_EQ(SceneName(), MenuScene::kName);
    EXPECT_TRUE(Find<MenuGL>().load->interactable);
    Find<MenuGL>().LoadGame();
    ASSERT_TRUE(UntilWorldLoaded());
    EXPECT_EQ(Find<Builder>().transform().Position(), saved);
    EXPECT_EQ(Bag::balls, Bag::kNewWorldBalls - 1);
    EXPECT_EQ(Serial().GetInvCount(), 1);
    EXPECT_EQ(Serial().GetNameQuibbet(0), "Charm");
    EXPECT_EQ(Find<Bag>().SlotsShown(), 1);

    prefs->SetInt("Rate", 1);
    prefs->SetInt("SoundVolume", 35);
    prefs->SetInt("AmbientVolume", 0);
    Find<Builder>().menuSave();
    Frames(3);
    ASSERT_EQ(SceneName(), MenuScene::kName);
    Find<MenuGL>().size_world->SetValue(1);
    Find<MenuGL>().StartNewGame();   // the wipe is done at once; the new world loads at the frame's end
    for (const char* key : {"Trees", "PP", "First", "First1", "First2", "Quibbets", "Count", "Balls", "CountInWorld"})
        EXPECT_FALSE(prefs->HasKey(key)) << key;
    EXPECT_EQ(prefs->GetInt("StartSize"), 4);
    EXPECT_EQ(prefs->GetInt("Rate"), 1);
    EXPECT_EQ(prefs->GetInt("SoundVolume"), 35);
    EXPECT_EQ(prefs->GetInt("AmbientVolume"), 0);
}

}  // namespace
