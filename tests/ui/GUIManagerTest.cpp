// The pause manager on a small hand-built scene: the game controller object with the pause
// manager, the crosshair and the pause marker, a pause panel, a controls panel and a camera.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "state/SceneState.h"
#include "ui/GUIManager.h"
#include "ui/GameGUI.h"
#include "ui/OsnovaNaMesto.h"
#include "ui/ParAndFalse.h"
#include "ui/ParentGM.h"
#include "ui/PauseGUI.h"

namespace {

using engine::Input;
using engine::Key;

// Counts whole seconds of scaled time, as every timed wait of the game does.
class Clock : public engine::Component {
public:
    // Rises after a wait has ended, so it holds completed seconds: 1.9 s of scaled time gives 1.
    int ticks = 0;
    void OnFirstFrame() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitSeconds{1.0f};
            ++ticks;
        }
    }
};

// The fixture is itself a set of frame hooks: the loop calls ReadEvents while running a frame, and
// that feeds the scripted input. A test scripts its taps and stores its preferences first, then
// calls MakeScene, then runs frames. The scene pointers stay null until MakeScene has run.
class GUIManagerTest : public ::testing::Test, public engine::FrameHooks {
protected:
    // Scenes, time, input and SceneState are static and outlive a test, so they are reset before
    // anything is built. The loop needs this object as a hook, or no scripted tap would reach the
    // game.
    void SetUp() override {
        engine::SceneLoader::Reset();
        engine::Time::Reset();
        engine::InputFeed::Reset();
        SceneState::Reset();
        SceneState::current.load_end = true;   // the world is shown
        loop.AddHooks(*this);
    }
    // A test that stops half way may leave the game paused. Setting the time scale back to 1 keeps
    // that from freezing the scaled time of whatever runs next.
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        engine::Time::timeScale = 1.0f;
    }
    // Frames are numbered from 0, so a tap scripted for frame 3 arrives in the fourth frame run,
    // the last one of Frames(4).
    void ReadEvents() override { input.Feed(frame++); }
    // A frame lasts 0.02 s, so 50 frames make one second.
    void Frames(int count) { loop.RunFrames(count, 0.02f); }

    // Builds the scene and wires the manager's public fields by hand. A test that wants a stored
    // view distance must write it before this call, as the manager takes it up while starting.
    void MakeScene() {
        engine::Scene& scene = engine::SceneLoader::GetActiveScene();
        scene.Build([&](engine::Scene& s) {
            pause = &s.CreateObject("Pause");
            pause->Add<engine::Canvas>();   // the pause layer, as in the game
            // The panel starts hidden, so finding it on later proves that a pause showed it. The
            // controls object is left on for the opposite reason.
            pause->SetOn(false);
            controls = &s.CreateObject("Controls");
            camera = &s.CreateObject("Camera").Add<engine::Camera>();
            engine::SceneObject& hud = s.CreateObject("HUD");
            hud.tag = "GameController";
            crosshair = &s.CreateObject("Crosshair", &hud.transform()).Add<engine::Text>();
            slider = &s.CreateObject("Slider", &hud.transform()).Add<engine::Slider>();
            manager = &hud.Add<GUIManager>();
            manager->panel_pause = pause;
            manager->Controls_panel = controls;
            manager->slider = slider;
            manager->player_cam = camera;
            gameGui = &hud.Add<GameGUI>();
            gameGui->crosshair = crosshair;
            pauseGui = &hud.Add<PauseGUI>();
            clock = &s.CreateObject("Clock").Add<Clock>();
        });
    }

    engine::ScopedCurrentPrefs prefs;
    engine::ScriptedInput input;
    engine::Loop loop;
    // Number of the next frame to feed; it runs on across separate Frames calls.
    int frame = 0;
    engine::SceneObject* pause = nullptr;
    engine::SceneObject* controls = nullptr;
    engine::Camera* camera = nullptr;
    engine::Text* crosshair = nullptr;
    engine::Slider* slider = nullptr;
    GUIManager* manager = nullptr;
    GameGUI* gameGui = nullptr;
    PauseGUI* pauseGui = nullptr;
    Clock* clock = nullptr;
};

// Nothing is stored beforehand, so the 80 found in the preferences, on the slider and in the
// camera is the manager's default.
TEST_F(GUIManagerTest, AFirstStartStoresTheDefaultViewDistanceAndRunsWithThePointerHeld) {
    MakeScene();
    Frames(1);
    EXPECT_EQ(prefs->GetInt("PlayerFar"), 80);
    EXPECT_EQ(slider->value(), 80.0f);
    EXPECT_EQ(camera->farClipPlane, 80.0f);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(Input::cursorVisible);
    EXPECT_TRUE(Input::cursorLocked);
    EXPECT_TRUE(gameGui->enabled);
    EXPECT_TRUE(crosshair->enabled);
    EXPECT_FALSE(pauseGui->enabled);
    EXPECT_EQ(GUIManager::guimanager(), manager);
}

TEST_F(GUIManagerTest, AStoredViewDistanceIsShownAndUsedAndTheSliderKeepsItsWholePart) {
    prefs->SetInt("PlayerFar", 150);
    MakeScene();
    Frames(1);
    EXPECT_EQ(slider->value(), 150.0f);
    EXPECT_EQ(camera->farClipPlane, 150.0f);
    // The camera takes the fraction as it is, while the stored integer drops it: 120.7 is kept as
    // 120, where rounding would give 121.
    slider->SetValue(120.7f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 120.7f);
    EXPECT_EQ(prefs->GetInt("PlayerFar"), 120);
}

TEST_F(GUIManagerTest, EscapePausesAndEscapeAgainRunsWithThePanelsSwapped) {
    // Frames(4) runs frames 0 to 3 and ends on the first tap; Frames(3) then runs 4 to 6 and ends
    // on the second. The checks therefore see the state right after each toggle.
    input.TapKey(3, Key::Escape).TapKey(6, Key::Escape);
    MakeScene();
    Frames(4);
    EXPECT_TRUE(GUIManager::IsPause());
    EXPECT_TRUE(pause->IsOnSelf());
    EXPECT_FALSE(controls->IsOnSelf());
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
    EXPECT_FALSE(crosshair->enabled);
    EXPECT_TRUE(pauseGui->enabled);
    Frames(3);
    EXPECT_TRUE(GUIManager::IsPlaying());
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(pause->IsOnSelf());
    EXPECT_TRUE(controls->IsOnSelf());
    EXPECT_TRUE(crosshair->enabled);
    EXPECT_FALSE(Input::cursorVisible);
}

TEST_F(GUIManagerTest, TimedWaitsStandStillWhilePaused) {
    MakeScene();
    Frames(1);
    manager->PauseButton();
    Frames(200);   // four seconds of frames
    EXPECT_EQ(clock->ticks, 0);
    // This call also ends the pause; without it the clock would stay at 0.
    manager->On_Save_Restart();
    // 101 frames are 2.02 s, just past the second tick and well short of a third. The 200 paused
    // frames must add nothing, or the count would be higher.
    Frames(101);
    EXPECT_EQ(clock->ticks, 2);
}

// The two blocks are tried one at a time. The tap in frame 3 and the direct PauseButton call meet
// the open map; the tap in frame 5 meets a closed map with load_end false, so there loading alone
// has to hold the pause back.
TEST_F(GUIManagerTest, NothingTogglesWhileTheMapIsOpenOrTheWorldIsLoading) {
    input.TapKey(3, Key::Escape).TapKey(5, Key::Escape);
    MakeScene();
    SceneState::current.map_is_open = true;
    Frames(4);
    manager->PauseButton();
    EXPECT_TRUE(GUIManager::IsPlaying());
    SceneState::current.map_is_open = false;
    SceneState::current.load_end = false;
    Frames(2);
    EXPECT_TRUE(GUIManager::IsPlaying());
    EXPECT_FALSE(pause->IsOnSelf());
}

// A window that lost focus gave the pointer back; a click takes it again while the game runs.
TEST_F(GUIManagerTest, FocusLostFreesThePointerAndAClickTakesItBack) {
    // Frames 0 and 1 run before the focus is lost, 2 and 3 after it without a click, and 4 and 5
    // bring the click.
    input.TapMouseButton(5, 0);
    MakeScene();
    Frames(2);
    manager->OnFocusChanged(false);
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
    Frames(2);
    EXPECT_FALSE(Input::cursorLocked);   // stays free until clicked
    Frames(2);
    EXPECT_FALSE(Input::cursorVisible);
    EXPECT_TRUE(Input::cursorLocked);
}

TEST_F(GUIManagerTest, TabFreesThePointerWhileTheGameRunsOn) {
    input.TapKey(3, Key::Tab);
    MakeScene();
    // Tab comes in frame 3 and one more frame follows, so this also shows that the manager does
    // not take the pointer back in the next frame.
    Frames(5);
    EXPECT_TRUE(GUIManager::IsPlaying());
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
}

// The bag or a catching view had put the controls away: a pause and a resume leave them away.
TEST_F(GUIManagerTest, ResumingLeavesAwayTheControlsThatWereAwayBeforeThePause) {
    MakeScene();
    Frames(1);
    controls->SetOn(false);
    manager->PauseButton();
    EXPECT_FALSE(controls->IsOnSelf());
    manager->PauseButton();
    EXPECT_TRUE(GUIManager::IsPlaying());
    EXPECT_FALSE(controls->IsOnSelf());
    // With the controls on beforehand, the same two presses must bring them back. The manager
    // therefore has to note their state at each pause and not keep the answer from the earlier
    // one.
    controls->SetOn(true);
    manager->PauseButton();
    manager->PauseButton();
    EXPECT_TRUE(controls->IsOnSelf());
}

// A full-screen advertisement or a dialog is worked by presses: the pointer is free while it shows.
TEST_F(GUIManagerTest, AModalCanvasFreesThePointerWhileItShows) {
    MakeScene();
    Frames(1);
    ASSERT_TRUE(Input::cursorLocked);
    // The canvas is created after the manager has started, so a list of canvases gathered at the
    // start would miss it.
    auto& video = engine::SceneLoader::GetActiveScene().CreateObject("Video").Add<engine::Canvas>();
    video.modal = true;
    Frames(1);
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
    // The object stays in the scene with its canvas disabled, which must no longer count as
    // showing. Unlike after a lost focus, the pointer is taken back without a click.
    video.enabled = false;
    Frames(1);
    EXPECT_FALSE(Input::cursorVisible);
    EXPECT_TRUE(Input::cursorLocked);
}

// This test has no fixture, so it resets the scene at both ends itself. It runs no frame: the new
// parents must already be in place when Build returns.
TEST(HudHelpers, PutTheirObjectsUnderTheGameControllerAndBackWhereTheyStood) {
    engine::SceneLoader::Reset();
    engine::Scene& scene = engine::SceneLoader::GetActiveScene();
    ParentGM* parented = nullptr;
    ParAndFalse* chosen = nullptr;
    OsnovaNaMesto* base = nullptr;
    engine::SceneObject* other = nullptr;
    scene.Build([&](engine::Scene& s) {
        s.CreateObject("GM").tag = "GameController";
        other = &s.CreateObject("Other");
        parented = &s.CreateObject("Badge").Add<ParentGM>();
        chosen = &s.CreateObject("Marker").Add<ParAndFalse>();
        // The target is assigned after the component is added, so the component must read it later
        // than its own creation.
        chosen->gm = other;
        engine::SceneObject& stick = s.CreateObject("Stick");
        // The position is set before the component is added, so (3, 4, 0) is the place it has to
        // remember. The later move to (9, 9, 9) gives OsnovaNA something to undo.
        stick.transform().SetLocalPosition({3, 4, 0});
        base = &stick.Add<OsnovaNaMesto>();
    });
    ASSERT_NE(parented->transform().parent(), nullptr);
    EXPECT_EQ(parented->transform().parent()->object().name, "GM");
    EXPECT_EQ(chosen->transform().parent(), &other->transform());
    base->transform().SetLocalPosition({9, 9, 9});
    base->OsnovaNA();
    EXPECT_EQ(base->transform().LocalPosition(), engine::Vector3(3, 4, 0));
    engine::SceneLoader::Reset();
}

}  // namespace
