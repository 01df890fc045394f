// What the catching ball does when it meets something, and what the catching view does around a
// throw: an escape hides the ball with a sparkle and the catch goes on; a creature that is not the
// target changes nothing; an owned species that does not escape leaves the ball flying on; the
// first catch ever is decided by the collection being empty, not by the draw. A second swipe while
// the ball flies spends nothing; without balls the view shows its panel and hides the idle ball.
#include "catching/CatchWorld.h"

#include <functional>

#include "catching/ImageCatch.h"
#include "engine/ads/ScriptedAdService.h"
#include "engine/gui/Image.h"

namespace {

class BallContact : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
    }
    // A catch of a creature of `stage` under way, the camera arrived.
    AnimalAI& Aiming(int stage) {
        AnimalAI& ai = Creature(SpeciesTallerThan(0.8f, stage), {0.0f, kFeet, 5.0f});
        Frames(3);
        TapKey(engine::Key::Slash);
        EXPECT_TRUE(UntilArrived());
        return ai;
    }
    // The ball thrown high over the creature, so that only the contact the test makes counts.
    void ThrowOver() { Swipe({640.0f, 80.0f}, {640.0f, 700.0f}); }
    // Seeds the engine's generator so that its next draw from 0..99 satisfies `wanted`.
    static void SeedForDraw(const std::function<bool(int)>& wanted) {
        for (std::uint64_t seed = 1; seed < 10000; ++seed) {
            engine::Random::Seed(seed);
            if (!wanted(engine::Random::Range(0, 100))) continue;
            engine::Random::Seed(seed);
            return;
        }
        FAIL() << "no seed gives such a draw";
    }
    int Sparkles() {
        int n = 0;
        for (std::size_t i = 0; i < scene().objectCount(); ++i)
            if (scene().objectAt(i).name == "Sparkle" && !scene().objectAt(i).destroyed()) ++n;
        return n;
    }
    engine::Collider& BodyOf(AnimalAI& ai) { return *ai.Get<engine::CapsuleCollider>(); }
};

}  // namespace

TEST_F(BallContact, AnEscapeHidesTheBallWithASparkleAndTheCatchGoesOn) {
    Serial().Is_zindle_exist("Bat");   // not the first catch
    AnimalAI& ai = Aiming(2);          // stage 2: a draw of 60 or less escapes
    BallCatching& ball = *BallOf(ai);
    ThrowOver();
    ASSERT_TRUE(ball.object().IsOnSelf());
    SeedForDraw([](int r) { return r <= 60; });
    ball.OnVolumeEntered(BodyOf(ai));
    EXPECT_FALSE(ball.object().IsOnSelf());
    EXPECT_EQ(Sparkles(), 1);
    EXPECT_FALSE(ball.capturing());
    EXPECT_EQ(ai.lT, lifeTime::catching);
    EXPECT_TRUE(SceneState::current.catchIsGoing);
    EXPECT_EQ(Serial().GetInvCount(), 1);
    Frames(1);
    EXPECT_TRUE(ViewOf(ai)->ball_off_on->IsOnSelf()) << "the idle ball is back for the next throw";
}

TEST_F(BallContact, ACreatureThatIsNotTheTargetChangesNothing) {
    AnimalAI& ai = Aiming(0);
    AnimalAI& other = Creature(SpeciesTallerThan(0.8f, 1), {2.0f, kFeet, 5.0f});
    BallCatching& ball = *BallOf(ai);
    ThrowOver();
    ball.OnVolumeEntered(BodyOf(other));   // the first catch would capture anything it decided on
    EXPECT_TRUE(ball.object().IsOnSelf());
    EXPECT_FALSE(ball.capturing());
    EXPECT_EQ(Sparkles(), 0);
    EXPECT_NE(other.lT, lifeTime::catching);
    Frames(200);
    EXPECT_EQ(Serial().GetInvCount(), 0);
}

TEST_F(BallContact, AnOwnedSpeciesThatDoesNotEscapeLeavesTheBallFlyingOn) {
    const int species = SpeciesTallerThan(0.8f, 0);
    Serial().Is_zindle_exist(Species::NameAt(species));
    AnimalAI& ai = Aiming(0);
    BallCatching& ball = *BallOf(ai);
    ThrowOver();
    SeedForDraw([](int r) { return r > 20; });   // stage 0 does not escape
    ball.OnVolumeEntered(BodyOf(ai));
    EXPECT_TRUE(ball.object().IsOnSelf()) << "it flies on until its two seconds are over";
    EXPECT_FALSE(ball.capturing());
    EXPECT_EQ(Sparkles(), 0);
    EXPECT_EQ(ai.lT, lifeTime::catching);
    EXPECT_EQ(Serial().GetInvCount(), 1);
}

// The first catch ever captures a base creature whatever the draw; the same draw after one catch
// lets it escape. What says "first" is the saved collection being empty.
TEST_F(BallContact, TheFirstCatchIsTheOneIntoAnEmptyCollection) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first catch" : "after one catch");
        if (!first) Serial().Is_zindle_exist("Bat");
        const int before = Serial().GetInvCount();
        AnimalAI& ai = Aiming(0);
        engine::Ref<AnimalAI> creature = ai;
        BallCatching& ball = *BallOf(ai);
        ThrowOver();
        SeedForDraw([](int r) { return r <= 20; });
        ball.OnVolumeEntered(BodyOf(ai));
        EXPECT_EQ(ball.capturing(), first);
        EXPECT_EQ(ball.object().IsOnSelf(), first) << "a capture keeps the ball, an escape hides it";
        Frames(300);
        EXPECT_EQ(!creature, first);
        EXPECT_EQ(Serial().GetInvCount(), before + (first ? 1 : 0));
        if (creature) flow->StopCatching();
        Frames(2);
        if (creature) scene().Destroy(creature->object());
        Frames(2);
    }
}

TEST_F(BallContact, ASecondSwipeWhileTheBallFliesSpendsNothing) {
    AnimalAI& ai = Aiming(0);
    BallOf(ai)->aAiCheck = nullptr;
    ThrowOver();
    const float yaw = ViewOf(ai)->ugol_swipe;
    ASSERT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 1);
    Swipe({700.0f, 80.0f}, {900.0f, 300.0f});
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 1);
    EXPECT_EQ(ViewOf(ai)->ugol_swipe, yaw) << "the flying ball was not thrown again";
    Seconds(2.2f);   // it has come back
    Swipe({640.0f, 80.0f}, {640.0f, 700.0f});
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 2);
}

TEST_F(BallContact, WithoutBallsTheViewShowsItsPanelHidesTheIdleBallAndThrowsNothing) {
    AnimalAI& ai = Aiming(0);
    BallOf(ai)->aAiCheck = nullptr;
    ASSERT_FALSE(Find(CatchScreens::kNoBallsInCatch));
    bag->SetBalls(-bag->GetBallsCount() + 1);
    ThrowOver();   // the last ball
    Frames(1);
    EXPECT_FALSE(Find(CatchScreens::kNoBallsInCatch)) << "not while the last ball flies";
    Seconds(2.2f);
    EXPECT_TRUE(Find(CatchScreens::kNoBallsInCatch));
    EXPECT_FALSE(ViewOf(ai)->ball_off_on->IsOnSelf());
    Swipe({640.0f, 80.0f}, {640.0f, 400.0f});
    EXPECT_FALSE(BallOf(ai)->object().IsOnSelf());
    EXPECT_EQ(bag->GetBallsCount(), 0);
    // Balls again (a reward): the panel goes and the idle ball comes back.
    bag->SetBalls(3);
    Frames(1);
    EXPECT_FALSE(Find(CatchScreens::kNoBallsInCatch));
    EXPECT_TRUE(ViewOf(ai)->ball_off_on->IsOnSelf());
}

// A whole capture ends the catch through the catch flow's end, which asks for the interstitial
// when the cadence timer is due: the portrait of the catch shows and hides itself after its
// animation.
TEST_F(BallContact, TheEndOfACaptureShowsThePortraitAndReachesTheInterstitialCadence) {
    engine::ScopedAdvertising<engine::ScriptedAdService> ads;
    ads->SetReady("video", true);
    AnimalAI& ai = Aiming(0);
    engine::Ref<AnimalAI> creature = ai;
    SceneState::current.time_to_banner = 1.0f;
    ThrowOver();
    BallOf(ai)->OnVolumeEntered(BodyOf(ai));   // the first catch: captured
    for (int i = 0; i < 300 && creature; ++i) Frames(1);
    ASSERT_FALSE(creature);
    EXPECT_FALSE(SceneState::current.catchIsGoing);
    EXPECT_EQ(ads->shown.size(), 1u);
    EXPECT_EQ(SceneState::current.time_to_banner, 60.0f);
    engine::SceneObject* caught = flow->catched_image ? &flow->catched_image->object() : nullptr;
    ASSERT_TRUE(caught);
    EXPECT_TRUE(caught->IsOnSelf());
    Seconds(ImageCatch::kSeconds - 0.2f);
    EXPECT_TRUE(caught->IsOnSelf());
    Seconds(0.4f);
    EXPECT_FALSE(caught->IsOnSelf()) << "the portrait hides itself at the end of its animation";
}
