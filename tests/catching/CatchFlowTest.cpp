// The encounter list and prompt, the catch key, the camera flight and the ways a catch ends.
#include "catching/CatchWorld.h"

#include "engine/anim/Animator.h"
#include "engine/gui/Image.h"

using engine::Vector3;

namespace {

class CatchFlowTest : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
        species = SpeciesTallerThan(0.8f, 0);
    }
    // A creature 5 blocks ahead of the player, in its range and in view.
    AnimalAI& Ahead(float x = 0.0f) {
        AnimalAI& ai = Creature(species, {x, kFeet, 5.0f});
        Frames(3);
        return ai;
    }
    // Presses the catch key and flies until the camera arrives.
    void StartCatch() {
        TapKey(engine::Key::Slash);
        ASSERT_TRUE(SceneState::current.catchIsGoing);
    }
    int species = 0;
};

}  // namespace

TEST_F(CatchFlowTest, TheListHoldsEachCreatureOnceWithTheLatestArrivalLast) {
    AnimalAI& a = Ahead(-1.0f);
    AnimalAI& b = Ahead(1.0f);
    ASSERT_EQ(flow->animals_in_colliderNow.size(), 2u);
    flow->AddInListAnimal(a);   // re-entered
    ASSERT_EQ(flow->animals_in_colliderNow.size(), 2u);
    EXPECT_EQ(flow->animals_in_colliderNow[0].get(), &b);
    EXPECT_EQ(flow->animals_in_colliderNow[1].get(), &a);
    scene().Destroy(b.object());
    Frames(1);
    ASSERT_EQ(flow->animals_in_colliderNow.size(), 1u);
    EXPECT_EQ(flow->animals_in_colliderNow[0].get(), &a);
}

TEST_F(CatchFlowTest, ThePromptShowsTheFirstListedCreatureThatIsOnScreen) {
    AnimalAI& behind = Creature(SpeciesTallerThan(0.8f, 1), {0.0f, kFeet, -4.0f}, 0.0f);   // in range, out of view
    Frames(3);
    ASSERT_EQ(flow->animals_in_colliderNow.size(), 1u);
    EXPECT_FALSE(Find(CatchScreens::kPrompt));   // hidden: nothing seen
    AnimalAI& ahead = Ahead();
    ASSERT_EQ(flow->animals_in_colliderNow.size(), 2u);
    ASSERT_TRUE(Find(CatchScreens::kPrompt));
    EXPECT_EQ(flow->animalQuibbetImage->sprite.texture, ahead.portrait.texture);
    EXPECT_NE(ahead.portrait.texture, behind.portrait.texture) << "two species, two portraits";
    // The catch key catches the prompted one.
    StartCatch();
    EXPECT_EQ(flow->Catching(), &ahead);
    EXPECT_EQ(ahead.lT, lifeTime::catching);
    EXPECT_EQ(behind.lT, lifeTime::lookAtPlayer);
}

TEST_F(CatchFlowTest, WithoutBallsTheCatchKeyShowsThePanelAndStartsNothing) {
    bag->SetBalls(-bag->GetBallsCount());
    AnimalAI& ai = Ahead();
    TapKey(engine::Key::Slash);
    EXPECT_FALSE(SceneState::current.catchIsGoing);
    EXPECT_EQ(ai.lT, lifeTime::lookAtPlayer);
    EXPECT_TRUE(Find(CatchScreens::kNoBallsInWorld));
    EXPECT_FALSE(flow->FlightCamera());
}

TEST_F(CatchFlowTest, TheCameraFliesToTheViewpointWithoutOvershootAndArrivesExactly) {
    AnimalAI& ai = Ahead();
    StartCatch();
    EXPECT_FALSE(CanvasOn("Controls"));
    EXPECT_TRUE(CanvasOn(CatchScreens::kCatching));
    engine::SceneObject* camera = flow->FlightCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->transform().parent(), nullptr);
    float last = glm::distance(camera->transform().Position(), ai.cam_lose->Position());
    int frames = 0;
    while (!flow->Arrived() && frames < 300) {
        Frames(1);
        ++frames;
        const float now = glm::distance(camera->transform().Position(), ai.cam_lose->Position());
        EXPECT_LE(now, last + 1e-6f) << "frame " << frames;
        EXPECT_LE(last - now, PlayerAI::kStepDistance + 1e-5f);   // at most 0.1 a step
        last = now;
    }
    ASSERT_TRUE(flow->Arrived());
    EXPECT_EQ(camera->transform().Position(), ai.cam_lose->Position());
    EXPECT_LT(engine::Maths::Angle(camera->transform().Rotation(), ai.cam_lose->Rotation()), 1e-3f);
    // One step per 0.01 s: the first in the frame of the catch key, then one a frame at 60 a second.
    EXPECT_EQ(flow->flightSteps(), frames + 1);
    // The catching view took over: it reads swipes, shows the idle ball and hides the HUD root.
    EXPECT_TRUE(ViewOf(ai)->enabled);
    EXPECT_EQ(flow->cc_last.get(), ViewOf(ai));
    EXPECT_TRUE(ViewOf(ai)->ball_off_on->IsOnSelf());
    EXPECT_FALSE(Find(CatchScreens::kHudRoot));
    EXPECT_FALSE(flow->not_full_telo->IsOnSelf());
}

// The leave control at every moment: during the flight (the camera has not reached the catching
// view, nothing of this catch is in cc_last yet), and after the arrival.
TEST_F(CatchFlowTest, LeavingMidFlightOrAfterArrivalEndsTheCatchCleanly) {
    struct Case { const char* when; int frames; };
    for (const Case c : {Case{"at once", 0}, Case{"mid-flight", 8}, Case{"aiming", -1}}) {
        SCOPED_TRACE(c.when);
        AnimalAI& ai = Ahead();
        StartCatch();
        if (c.frames >= 0) {
            Frames(c.frames);
        } else {
            ASSERT_TRUE(UntilArrived());
        }
        ASSERT_EQ(flow->Arrived(), c.frames < 0);
        engine::Ref<engine::SceneObject> camera = flow->FlightCamera();
        ASSERT_TRUE(camera);
        scene().Find("Leave button")->Get<engine::Button>()->Click();
        Frames(30);   // a flight that went on would still move a camera or hand over
        EXPECT_FALSE(camera);
        EXPECT_FALSE(SceneState::current.catchIsGoing);
        EXPECT_EQ(ai.lT, lifeTime::exploring);
        EXPECT_TRUE(ai.motor->enabled);
        EXPECT_FALSE(ViewOf(ai)->enabled);
        EXPECT_FALSE(ViewOf(ai)->ball_off_on->IsOnSelf());
        EXPECT_TRUE(CanvasOn("Controls"));
        EXPECT_FALSE(CanvasOn(CatchScreens::kCatching));
        EXPECT_TRUE(Find(CatchScreens::kHudRoot));
        EXPECT_TRUE(flow->not_full_telo->IsOnSelf());
        EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls) << "no ball spent";
        scene().Destroy(ai.object());
        Frames(2);
    }
}

TEST_F(CatchFlowTest, ACreatureThatFallsOutOfTheWorldMidCatchEndsItCleanly) {
    for (bool arrived : {false, true}) {
        SCOPED_TRACE(arrived ? "aiming" : "in flight");
        AnimalAI& ai = Ahead();
        StartCatch();
        if (arrived) {
            ASSERT_TRUE(UntilArrived());
        }
        engine::Ref<engine::SceneObject> camera = flow->FlightCamera();
        engine::Ref<AnimalAI> creature = ai;
        ai.transform().SetPosition({0.0f, 40.0f, 5.0f});   // below 49: it is removed within 60 frames
        Frames(70);
        EXPECT_FALSE(creature);
        EXPECT_FALSE(camera);
        EXPECT_FALSE(SceneState::current.catchIsGoing);
        EXPECT_TRUE(CanvasOn("Controls"));
        EXPECT_FALSE(CanvasOn(CatchScreens::kCatching));
        EXPECT_TRUE(Find(CatchScreens::kHudRoot));
        EXPECT_TRUE(flow->animals_in_colliderNow.empty());
    }
}

TEST_F(CatchFlowTest, NothingStartsOrThrowsWhilePaused) {
    AnimalAI& ai = Ahead();
    engine::Time::timeScale = 0.0f;
    TapKey(engine::Key::Slash);
    EXPECT_FALSE(SceneState::current.catchIsGoing);
    engine::Time::timeScale = 1.0f;
    StartCatch();
    ASSERT_TRUE(UntilArrived());
    engine::Time::timeScale = 0.0f;
    Swipe({640.0f, 100.0f}, {640.0f, 400.0f});
    EXPECT_FALSE(BallOf(ai)->object().IsOnSelf());
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls);
    engine::Time::timeScale = 1.0f;
    Swipe({640.0f, 100.0f}, {640.0f, 400.0f});
    EXPECT_TRUE(BallOf(ai)->object().IsOnSelf());
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 1);
}

TEST_F(CatchFlowTest, TheTimersCountInGameSeconds) {
    EXPECT_EQ(flow->time_to_banner, 60.0f);
    Seconds(3.02f);
    EXPECT_EQ(flow->time_to_banner, 57.0f);
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(flow->time_to_banner, 57.0f);
    engine::Time::timeScale = 1.0f;
    Seconds(70.0f);
    EXPECT_EQ(flow->time_to_banner, 0.0f);
}

TEST_F(CatchFlowTest, TheMapSwitchGoesThroughTheCatchFlow) {
    engine::SceneObject& hand = scene().CreateObject("Map hand");
    hand.Add<engine::Animator>().AddState("NON");
    flow->rukaa_ = hand;
    // The map view's controls reach the catch flow through the scene's seams.
    ASSERT_TRUE(SceneState::current.mapButton && SceneState::current.onMap);
    SceneState::current.mapButton(true);
    EXPECT_TRUE(SceneState::current.anim_map);
    EXPECT_TRUE(hand.Get<engine::Animator>()->GetBool("Map"));
    // Without a map view in the scene the flow switches the cameras and canvases itself.
    SceneState::current.onMap(true);
    EXPECT_TRUE(SceneState::current.map_is_open);
    EXPECT_FALSE(eye->Get<engine::Camera>()->enabled);
    EXPECT_FALSE(CanvasOn("Controls"));
    SceneState::current.mapButton(false);
    SceneState::current.onMap(false);
    EXPECT_FALSE(hand.Get<engine::Animator>()->GetBool("Map"));
    EXPECT_TRUE(eye->Get<engine::Camera>()->enabled);
    EXPECT_TRUE(CanvasOn("Controls"));
    flow->AnimEnd();   // the hand's closing animation is over
    EXPECT_FALSE(SceneState::current.anim_map);
    // With a map view, it does the switching.
    std::vector<bool> shown;
    SceneState::current.showMapView = [&shown](bool open) { shown.push_back(open); };
    flow->OnMap(true);
    flow->OnMap(false);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_TRUE(eye->Get<engine::Camera>()->enabled);
}

// The find-creatures button itself: a press asks for creatures and two ball packs, and the button
// rests for 20 seconds of game time, during which a press does nothing.
TEST_F(CatchFlowTest, TheFindCreaturesButtonRestsTwentySecondsAfterAPress) {
    spawner->balls_pack = [](engine::Scene& s) -> engine::SceneObject& {
        engine::SceneObject& pack = s.CreateObject("Pack");
        pack.tag = "BallsPack";
        return pack;
    };
    auto packs = [this] { return static_cast<int>(scene().FindAllTagged("BallsPack").size()); };
    engine::Button& find = *Find("Find creatures")->Get<engine::Button>();
    ASSERT_TRUE(find.interactable);
    EXPECT_TRUE(find.Click());
    Frames(5);
    EXPECT_EQ(packs(), SpawnController::kRewardPacks);
    EXPECT_FALSE(find.interactable);
    Seconds(19.5f);
    EXPECT_FALSE(find.interactable);
    EXPECT_FALSE(find.Click());
    Frames(5);
    EXPECT_EQ(packs(), SpawnController::kRewardPacks) << "a press while it rests asks for nothing";
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_FALSE(find.interactable) << "paused, the rest does not run out";
    engine::Time::timeScale = 1.0f;
    Seconds(0.6f);
    EXPECT_TRUE(find.interactable);
    EXPECT_TRUE(find.Click());
    Frames(5);
    EXPECT_EQ(packs(), 2 * SpawnController::kRewardPacks);
}
