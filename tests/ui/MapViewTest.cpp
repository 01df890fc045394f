// The map view on a small hand-built scene: a player with its marker, the world camera with the
// hand (an animator with the hand's states and the map callbacks), the map camera on its body,
// the controls' and the map's canvases and the pause manager, run by the frame loop with physics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameTestStart.h"
#include "config/GameInput.h"
#include "engine/anim/Animator.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/ScopedCurrentPrefs.h"
#include "engine/render/Camera.h"
#include "state/SceneState.h"
#include "ui/GUIManager.h"
#include "ui/MapAnimEndStart.h"
#include "ui/MapCamera.h"
#include "ui/MapView.h"
#include "ui/anima.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Vector3;

constexpr float kFrame = 0.01f;

class MapViewTest : public ::testing::Test, public engine::FrameHooks {
protected:
    void SetUp() override {
        StartGameTest();
        SceneState::Reset();
        loop.AddHooks(*this);
        loop.AddHooks(physics);
        Build();
        Frames(2);                              // first frames: the hand rests in "NON"
        SceneState::current.load_end = true;    // the world is shown
    }
    void TearDown() override {
        engine::SceneLoader::Reset();
        engine::InputFeed::Reset();
        engine::Time::timeScale = 1.0f;
    }
    void ReadEvents() override {
        engine::InputFeed::BeginFrame();
        engine::InputFeed::SetAxis(GameInput::kHorizontalMap, stick.x);
        engine::InputFeed::SetAxis(GameInput::kVerticalMap, stick.y);
        for (Key key : taps) {
            engine::InputFeed::PressKey(key);
            engine::InputFeed::ReleaseKey(key);
        }
        taps.clear();
    }

    // The hand's states as the game's hand has them: rest, a raise of 0.85 s, a lowering.
    static void HandStates(engine::Animator& animator) {
        animator.AddState(anima::kRest);
        animator.AddState("MapOpen", 0.85f);
        animator.AddState(anima::kClosing, 0.45f);
        animator.AddTransition(anima::kRest, "MapOpen", {engine::Animator::WhenBool("Map", true)});
        animator.AddTransition("MapOpen", anima::kClosing, {engine::Animator::WhenBool("Map", false)});
        animator.AddTransition(anima::kClosing, anima::kRest, {}, 1.0f);
    }

    void Build() {
        engine::SceneLoader::GetActiveScene().Build([&](engine::Scene& s) {
            player = &s.CreateObject("Player");
            player->transform().SetPosition({10.0f, 64.0f, -5.0f});
            marker = &s.CreateObject("PlayerMarker", &player->transform());
            marker->transform().SetLocalPosition({0.0f, 6.0f, 0.0f});
            marker->SetOn(false);
            engine::SceneObject& eye = s.CreateObject("Eye", &player->transform());
            worldCamera = &eye.Add<engine::Camera>();
            engine::SceneObject& handObject = s.CreateObject("Hand", &eye.transform());
            hand = &handObject.Add<engine::Animator>();
            HandStates(*hand);
            callbacks = &handObject.Add<MapAnimEndStart>();
            anima::AttachTo(*hand, *callbacks);
            handModel = &s.CreateObject("Model", &handObject.transform());

            engine::SceneObject& mapObject = s.CreateObject("MapCamera");
            mapObject.transform().SetPosition({-300.0f, 5.0f, 70.0f});   // anywhere: opening moves it
            mapCam = &mapObject.Add<engine::Camera>();
            mapCam->enabled = false;
            body = &mapObject.Add<engine::Rigidbody>();
            body->useGravity = false;
            pan = &mapObject.Add<MapCamera>();
            pan->image_player = marker;

            controls = &s.CreateObject("Controls").Add<engine::Canvas>();
            mapCanvas = &s.CreateObject("MapCanvas").Add<engine::Canvas>();
            mapCanvas->enabled = false;
            pausePanel = &s.CreateObject("Pause");
            pausePanel->Add<engine::Canvas>();
            pausePanel->SetOn(false);

            engine::SceneObject& hud = s.CreateObject("HUD");
            manager = &hud.Add<GUIManager>();
            manager->panel_pause = pausePanel;
            manager->Controls_panel = &controls->object();
            view = &hud.Add<MapView>();
            view->worldCamera = worldCamera;
            view->mapCamera = pan;
            view->controlsCanvas = controls;
            view->mapCanvas = mapCanvas;
            view->hand = hand;
            view->handCallbacks = callbacks;
            view->handModel = handModel;
            view->playerMarker = marker;
            crosshair = &s.CreateObject("Crosshair", &hud.transform()).Add<engine::Text>();
            view->crosshair = crosshair;
            callbacks->view = view;
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop.Frame(kFrame);
    }
    void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Frames until the hand's state changes from `state`; the time it changed.
    float UntilLeft(const char* state) {
        for (int i = 0; i < 1000 && hand->currentState() == state; ++i) Frames(1);
        EXPECT_NE(hand->currentState(), state);
        return engine::Time::time;
    }
    // Presses the Map button and runs until the map shows.
    void OpenMap() {
        view->MapControl();
        for (int i = 0; i < 300 && !SceneState::current.map_is_open; ++i) Frames(1);
        ASSERT_TRUE(SceneState::current.map_is_open);
    }
    // Presses Close and runs until the hand has put the map away.
    void CloseMapFully() {
        view->CloseControl();
        for (int i = 0; i < 300 && SceneState::current.anim_map; ++i) Frames(1);
        ASSERT_FALSE(SceneState::current.anim_map);
    }
    void ExpectWorldView() {
        EXPECT_FALSE(SceneState::current.map_is_open);
        EXPECT_TRUE(worldCamera->enabled);
        EXPECT_FALSE(mapCam->enabled);
        EXPECT_TRUE(controls->enabled);
        EXPECT_FALSE(mapCanvas->enabled);
        EXPECT_FALSE(marker->IsOnSelf());
        EXPECT_TRUE(handModel->IsOnSelf());
        EXPECT_TRUE(crosshair->enabled);
    }
    void ExpectMapView() {
        EXPECT_TRUE(SceneState::current.map_is_open);
        EXPECT_FALSE(worldCamera->enabled);
        EXPECT_TRUE(mapCam->enabled);
        EXPECT_FALSE(controls->enabled);
        EXPECT_TRUE(mapCanvas->enabled);
        EXPECT_TRUE(marker->IsOnSelf());
        EXPECT_FALSE(handModel->IsOnSelf());
        EXPECT_FALSE(crosshair->enabled);
    }
    Vector3 MarkerAt() const { return marker->transform().Position(); }
    Vector3 CameraAt() const { return pan->transform().Position(); }

    engine::ScopedCurrentPrefs prefs;
    engine::Loop loop;
    engine::PhysicsWorld physics;
    engine::Vector2 stick{0.0f, 0.0f};
    std::vector<Key> taps;

    engine::SceneObject* player = nullptr;
    engine::SceneObject* marker = nullptr;
    engine::Camera* worldCamera = nullptr;
    engine::Animator* hand = nullptr;
    MapAnimEndStart* callbacks = nullptr;
    engine::SceneObject* handModel = nullptr;
    engine::Camera* mapCam = nullptr;
    engine::Rigidbody* body = nullptr;
    MapCamera* pan = nullptr;
    engine::Canvas* controls = nullptr;
    engine::Canvas* mapCanvas = nullptr;
    engine::SceneObject* pausePanel = nullptr;
    GUIManager* manager = nullptr;
    MapView* view = nullptr;
    engine::Text* crosshair = nullptr;
};

}  // namespace

// The hand raises the map for 0.85 s of game time after it leaves its rest; a pause meanwhile
// holds the raise, and the map does not show a frame early.
TEST_F(MapViewTest, TheMapOpensWhenTheHandHasRaisedItFor085Seconds) {
    struct Case { const char* name; float pauseSeconds; };
    for (auto [name, pauseSeconds] : {Case{"straight through", 0.0f}, Case{"paused half way", 1.5f}}) {
        SCOPED_TRACE(name);
        view->MapControl();
        EXPECT_TRUE(SceneState::current.anim_map);
        const float left = UntilLeft(anima::kRest);
        EXPECT_TRUE(callbacks->openPending());
        const float rawAtLeave = engine::Time::rawTime;
        bool paused = false;
        while (engine::Time::time < left + MapAnimEndStart::kOpenDelay - 0.015f) {
            if (pauseSeconds > 0 && !paused && engine::Time::time > left + 0.4f) {
                engine::Time::timeScale = 0.0f;
                RunFor(pauseSeconds);
                engine::Time::timeScale = 1.0f;
                paused = true;
            }
            ASSERT_FALSE(SceneState::current.map_is_open) << "at " << engine::Time::time - left << " s";
            ExpectWorldView();
            Frames(1);
        }
        Frames(3);
        ExpectMapView();
        EXPECT_NEAR(engine::Time::rawTime - rawAtLeave, MapAnimEndStart::kOpenDelay + pauseSeconds, 0.05f);
        CloseMapFully();
    }
}

TEST_F(MapViewTest, TheCameraStarts40AboveTheMarkerAtEveryOpeningWhereverItWasPanned) {
    OpenMap();
    EXPECT_EQ(CameraAt(), MarkerAt() + Vector3(0.0f, MapCamera::kHeight, 0.0f));
    stick = {1.0f, -0.5f};
    RunFor(1.0f);
    stick = {0.0f, 0.0f};
    EXPECT_GT(glm::length(CameraAt() - MarkerAt() - Vector3(0.0f, 40.0f, 0.0f)), 20.0f);   // panned away
    CloseMapFully();
    player->transform().SetPosition({-42.0f, 71.5f, 18.0f});   // the player walked on meanwhile
    OpenMap();
    EXPECT_EQ(CameraAt(), MarkerAt() + Vector3(0.0f, MapCamera::kHeight, 0.0f));
}

// Full deflection pans at 30 units per second in any direction, a corner included (not 30 x 1.41);
// a stick pushed part way pans as far as it is pushed. Only x and z change.
TEST_F(MapViewTest, ThePanIs30UnitsPerSecondAtFullStickInAnyDirection) {
    OpenMap();
    struct Case { engine::Vector2 stick; float speed; };
    for (auto [push, speed] : {Case{{1, 1}, 30}, {{1, 0}, 30}, {{0, -1}, 30}, {{-1, -1}, 30},
                               {{-0.6f, 0.8f}, 30}, {{0.3f, 0.4f}, 15}, {{0, 0}, 0}}) {
        SCOPED_TRACE(testing::Message() << push.x << ", " << push.y);
        stick = push;
        Frames(1);   // the velocity comes with the frame after the push
        EXPECT_NEAR(glm::length(body->velocity()), speed, 1e-4f);
        const Vector3 from = CameraAt();
        const float t0 = engine::Time::fixedTime;
        RunFor(1.0f);
        const float seconds = engine::Time::fixedTime - t0;
        const Vector3 moved = CameraAt() - from;
        EXPECT_NEAR(glm::length(moved), speed * seconds, 0.01f);
        EXPECT_EQ(moved.y, 0.0f);
        if (speed > 0) {
            const engine::Vector2 way = glm::normalize(push);
            EXPECT_NEAR(moved.x / glm::length(moved), way.x, 1e-4f);
            EXPECT_NEAR(moved.z / glm::length(moved), way.y, 1e-4f);
        }
    }
}

// Before the first opening, and after a close with the stick still pushed, the camera stays put.
TEST_F(MapViewTest, TheMapCameraDoesNotMoveWhileTheMapIsClosed) {
    stick = {1.0f, 1.0f};
    const Vector3 before = CameraAt();
    RunFor(1.0f);
    EXPECT_EQ(CameraAt(), before);

    OpenMap();
    RunFor(0.5f);   // panning, the stick held
    view->CloseControl();
    const Vector3 closedAt = CameraAt();
    RunFor(1.5f);
    EXPECT_EQ(CameraAt(), closedAt);
    EXPECT_EQ(body->velocity(), Vector3(0.0f));
}

// Escape belongs to the map while it shows: it closes the map and pauses nothing.
TEST_F(MapViewTest, EscapeClosesTheOpenMapWithoutPausing) {
    Frames(1);
    OpenMap();
    taps = {Key::Escape};
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(pausePanel->IsOnSelf());
    ExpectWorldView();
    // Once the map is put away, Escape pauses: the key reaches the world under it.
    for (int i = 0; i < 300 && SceneState::current.anim_map; ++i) Frames(1);
    taps = {Key::Escape};
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(pausePanel->IsOnSelf());
}

// Close brings back the world camera, the controls and the hand, hides the marker, and gives the
// pointer back to the window if it held it before the map freed it for the Close button.
TEST_F(MapViewTest, ClosingRestoresTheWorldViewAndTheControls) {
    Frames(1);   // the pause manager holds the pointer from the start
    ASSERT_TRUE(Input::cursorLocked);
    OpenMap();
    ExpectMapView();
    EXPECT_TRUE(Input::cursorVisible);
    EXPECT_FALSE(Input::cursorLocked);
    view->CloseControl();
    ExpectWorldView();
    EXPECT_FALSE(Input::cursorVisible);
    Frames(1);
    EXPECT_TRUE(Input::cursorLocked);   // the pause manager holds it again
}

// With M, through the catch flow's switch (which marks the map closed before it tells the view),
// the map opens and closes and the window holds the pointer again: the mouse turns the view at once.
TEST_F(MapViewTest, OpenedAndClosedWithMThePointerIsHeldAgainForLooking) {
    SceneState::current.onMap = [](bool open) {
        SceneState::current.map_is_open = open;
        SceneState::current.showMapView(open);
    };
    Frames(1);
    ASSERT_TRUE(Input::cursorLocked);
    taps = {Key::M};
    for (int i = 0; i < 300 && !SceneState::current.map_is_open; ++i) Frames(1);
    ASSERT_TRUE(SceneState::current.map_is_open);
    EXPECT_FALSE(Input::cursorLocked);
    taps = {Key::M};
    Frames(2);
    ExpectWorldView();
    EXPECT_TRUE(Input::cursorLocked);
    EXPECT_FALSE(Input::cursorVisible);
}

// `anim_map` (which holds world throws back) stays up through opening, the open map and the
// closing, and falls in the frame the hand leaves "MapClose", not before.
TEST_F(MapViewTest, TheMapAnimationFlagFallsOnlyWhenTheHandLeavesItsClosingState) {
    EXPECT_FALSE(SceneState::current.anim_map);
    OpenMap();
    EXPECT_TRUE(SceneState::current.anim_map);
    view->CloseControl();
    EXPECT_TRUE(SceneState::current.anim_map);   // closed, but the hand still lowers the map
    bool sawClosing = false;
    for (int i = 0; i < 200; ++i) {
        const std::string before = hand->currentState();
        Frames(1);
        sawClosing = sawClosing || hand->currentState() == anima::kClosing;
        const bool leftClosing = before == anima::kClosing && hand->currentState() != anima::kClosing;
        if (!sawClosing || hand->currentState() == anima::kClosing) {
            ASSERT_TRUE(SceneState::current.anim_map) << hand->currentState();
        } else {
            EXPECT_TRUE(leftClosing);
            EXPECT_FALSE(SceneState::current.anim_map);
            break;
        }
    }
    EXPECT_EQ(hand->currentState(), anima::kRest);
    EXPECT_FALSE(SceneState::current.anim_map);
}

// A close while the hand is still raising the map (what the close control does, from whoever
// calls it) cancels the pending open: the map never shows afterwards.
TEST_F(MapViewTest, ACloseWithinTheRaiseCancelsThePendingOpen) {
    for (float after : {0.0f, 0.4f, 0.83f}) {
        SCOPED_TRACE(after);
        view->MapControl();
        const float left = UntilLeft(anima::kRest);
        while (engine::Time::time < left + after) Frames(1);
        view->CloseMap();
        EXPECT_FALSE(callbacks->openPending());
        for (int i = 0; i < 200; ++i) {
            Frames(1);
            ASSERT_FALSE(SceneState::current.map_is_open) << i;
        }
        ExpectWorldView();
        EXPECT_EQ(hand->currentState(), anima::kRest);
        EXPECT_FALSE(SceneState::current.anim_map);
    }
}

// While the hand's map animation runs, a second press of Map or M changes nothing: the map opens
// when the first press said, and a press while the map is put away does not bring it back. Map
// also waits while the game is paused, while loading and while the controls are hidden.
TEST_F(MapViewTest, TheMapControlsAreIgnoredWhileAMapAnimationRuns) {
    view->MapControl();
    const float left = UntilLeft(anima::kRest);
    RunFor(0.3f);
    view->MapControl();
    taps = {Key::M};
    Frames(1);
    EXPECT_EQ(hand->currentState(), "MapOpen");
    while (engine::Time::time < left + MapAnimEndStart::kOpenDelay - 0.015f) {
        ASSERT_FALSE(SceneState::current.map_is_open);
        Frames(1);
    }
    Frames(3);
    ExpectMapView();

    taps = {Key::M};   // M closes an open map
    Frames(1);
    ExpectWorldView();
    view->CloseControl();   // a second close does nothing more
    view->MapControl();     // nor does Map while the hand lowers the map
    taps = {Key::M};
    Frames(1);
    EXPECT_FALSE(hand->GetBool("Map"));
    RunFor(2.0f);
    ExpectWorldView();
    EXPECT_FALSE(SceneState::current.anim_map);
    EXPECT_EQ(hand->currentState(), anima::kRest);

    struct Case { const char* name; bool loaded; float timeScale; bool controlsOn; };
    for (auto [name, loaded, timeScale, controlsOn] : {Case{"paused", true, 0.0f, true},
                                                       Case{"loading", false, 1.0f, true},
                                                       Case{"controls hidden", true, 1.0f, false}}) {
        SCOPED_TRACE(name);
        SceneState::current.load_end = loaded;
        engine::Time::timeScale = timeScale;
        controls->enabled = controlsOn;
        view->MapControl();
        EXPECT_FALSE(SceneState::current.anim_map);
        EXPECT_FALSE(hand->GetBool("Map"));
        SceneState::current.load_end = true;
        engine::Time::timeScale = 1.0f;
        controls->enabled = true;
    }
}

// Once the catch flow's player component fills the seams, the controls and the hand's wait go
// through it, and the map view's own stand-ins stay out of the way.
TEST_F(MapViewTest, TheControlsAndTheRaiseGoThroughTheCatchFlowOnceItIsThere) {
    std::vector<std::pair<const char*, bool>> calls;
    SceneState::current.mapButton = [&](bool on) {
        calls.emplace_back("MapButton", on);
        hand->SetBool("Map", on);
        SceneState::current.anim_map = true;
    };
    SceneState::current.onMap = [&](bool on) {
        calls.emplace_back("OnMap", on);
        SceneState::current.showMapView(on);
    };
    view->MapControl();
    const float left = UntilLeft(anima::kRest);
    while (engine::Time::time < left + MapAnimEndStart::kOpenDelay + 0.02f) Frames(1);
    ExpectMapView();
    view->CloseControl();
    ExpectWorldView();
    const std::vector<std::pair<const char*, bool>> expected = {
        {"MapButton", true}, {"OnMap", true}, {"MapButton", false}, {"OnMap", false}};
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_STREQ(calls[i].first, expected[i].first) << i;
        EXPECT_EQ(calls[i].second, expected[i].second) << i;
    }
}

// Past the built land the map shows blank sky: the pan goes a little past its edge and stops, and
// slides on along the edge.
TEST_F(MapViewTest, ThePanStopsALittlePastTheBuiltLand) {
    pan->landBuilt = [](int x, int) { return x < 40; };   // land up to x = 40
    OpenMap();
    stick = {1.0f, 1.0f};
    RunFor(4.0f);
    stick = {0.0f, 0.0f};
    Frames(1);
    EXPECT_LE(CameraAt().x, 40.0f + MapCamera::kPastLand + 1.0f);
    EXPECT_GE(CameraAt().x, 40.0f + MapCamera::kPastLand - 2.0f);
    EXPECT_GT(CameraAt().z, 40.0f);   // along the edge it went on
}

// The marker lies over the tops of the trees around the player, where the map camera sees it.
TEST_F(MapViewTest, TheMarkerLiesOverTheTreeTopsAroundThePlayer) {
    pan->highestBlock = [](int x, int z) { return x == 11 && z == -5 ? 90 : 60; };   // a tall tree beside
    OpenMap();
    EXPECT_GT(MarkerAt().y, 90.0f);
    EXPECT_EQ(CameraAt(), MarkerAt() + Vector3(0.0f, MapCamera::kHeight, 0.0f));
    pan->highestBlock = [](int, int) { return 60; };   // lower than the player's 64 + 6
    Frames(1);
    EXPECT_EQ(MarkerAt().y, 64.0f + MapCamera::kMarkerHeight);
}

