// What belongs to the world view alone (the ball in the hand, the crosshair) is drawn only while
// nothing lies over that view: not through the pause screen, the block picker, the bag or the
// catching view.
#include <gtest/gtest.h>

#include <functional>

#include "GameTestStart.h"
#include "config/GameInput.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/MeshDrawer.h"
#include "scenes/ModelsScene.h"
#include "state/SceneState.h"

namespace {

engine::SceneObject* Named(const char* name) {
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    for (std::size_t i = 0; i < scene.objectCount(); ++i)
        if (scene.objectAt(i).name == name) return &scene.objectAt(i);
    return nullptr;
}

}  // namespace

TEST(WorldViewOnly, TheHeldBallAndTheCrosshairShowOnlyInTheClearWorldView) {
    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
    StartGameTest(5);
    ModelsScene::Register();
    engine::SceneLoader::Load(ModelsScene::kName);
    engine::SceneLoader::LoadPendingScene();
    Named(ModelsScene::kLoading)->SetOn(false);   // the world is built: the controls and the bag
    Named(ModelsScene::kControls)->SetOn(true);   // with its balls come up
    SceneState::current.load_end = true;
    loop.Frame(1.0f / 60.0f);
    loop.Frame(1.0f / 60.0f);
    ASSERT_TRUE(Named("HeldBall")->IsOn()) << "a ball in the hand";
    engine::MeshDrawer* ball = Named("HeldBall")->Get<engine::MeshDrawer>();
    engine::Text* crosshair = Named("Crosshair")->Get<engine::Text>();
    ASSERT_TRUE(ball && crosshair);

    // The map view puts the crosshair away itself.
    struct Case { const char* over; std::function<void(bool)> set; bool crosshairToo = true; };
    SceneState& state = SceneState::current;
    const Case cases[] = {
        {"the block picker", [&](bool on) { state.picker_open = on; }},
        {"the bag", [&](bool on) { state.bag_open = on; }},
        {"the catching view", [&](bool on) { state.catchIsGoing = on; }},
        {"the map", [&](bool on) { state.map_is_open = on; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        c.set(true);
        loop.Frame(1.0f / 60.0f);
        EXPECT_FALSE(ball->enabled);
        if (c.crosshairToo) {
            EXPECT_FALSE(crosshair->enabled);
        }
        c.set(false);
        loop.Frame(1.0f / 60.0f);
        EXPECT_TRUE(ball->enabled);
        EXPECT_TRUE(crosshair->enabled);
    }
    engine::Time::timeScale = 0.0f;   // the pause screen
    loop.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ball->enabled);
    engine::Time::timeScale = 1.0f;
    engine::SceneLoader::Reset();
}

// Paused during a catch, the pause screen's title takes the place of the swipe hint.
TEST(WorldViewOnly, TheSwipeHintGivesWayToThePauseScreen) {
    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
    engine::SceneLoader::Reset();
    engine::Time::Reset();
    GameInput::Install();
    engine::InputFeed::Reset();
    ModelsScene::Register();
    engine::SceneLoader::Load(ModelsScene::kName);
    engine::SceneLoader::LoadPendingScene();
    loop.Frame(1.0f / 60.0f);
    engine::SceneObject* catching = Named("Catching");
    ASSERT_TRUE(catching);
    catching->Get<engine::Canvas>()->enabled = true;
    engine::Text* hint = Named("Swipe hint")->Get<engine::Text>();
    loop.Frame(1.0f / 60.0f);
    EXPECT_TRUE(hint->enabled);
    engine::Time::timeScale = 0.0f;
    loop.Frame(1.0f / 60.0f);
    EXPECT_FALSE(hint->enabled);
    engine::Time::timeScale = 1.0f;
    loop.Frame(1.0f / 60.0f);
    EXPECT_TRUE(hint->enabled);
    engine::SceneLoader::Reset();
}
