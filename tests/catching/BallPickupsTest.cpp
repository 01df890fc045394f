// Ball packs and pickups pay once, other tags are ignored, and the lifetimes of a pack (50 s) and a
// thrown catching ball (2 s) count game time only.
#include "catching/CatchWorld.h"

#include "catching/BallPickups.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"

namespace {

class BallPickupsTest : public CatchWorld {
protected:
    // The base set-up has to run before Build(), which makes the world the tests use.
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
    }
    engine::SceneObject& Pack(engine::Vector3 at) {
        return scene().Create(CreatureTemplates::BallsPack(), at, engine::Maths::Identity());
    }
    // The name doubles as the tag. The sphere is a trigger, so two things put at the same point
    // overlap and report a touch without pushing each other apart.
    engine::SceneObject& Thing(const char* tag, engine::Vector3 at) {
        engine::SceneObject& o = scene().CreateObject(tag);
        o.tag = tag;
        o.transform().SetPosition(at);
        auto& s = o.Add<engine::SphereCollider>();
        s.trigger = true;
        s.radius = 0.3f;
        return o;
    }
    int Stored() { return prefs->GetInt("Balls", -1); }
};

}  // namespace

TEST_F(BallPickupsTest, APackTouchedByThePlayerPaysThreeOnceAndIsGone) {
    // Held by Ref because the object is destroyed during the test: the Ref then reads as false,
    // where a plain reference would dangle.
    engine::Ref<engine::SceneObject> pack = Pack({0.0f, kFeet + 0.5f, 0.0f});   // in the player's body
    ASSERT_EQ(pack->tag, "BallsPack");
    Frames(10);
    EXPECT_FALSE(pack);
    // A new world's 10 balls plus 3. The ten frames leave time for a second payment, which would
    // show as 16.
    EXPECT_EQ(bag->GetBallsCount(), 13);
    EXPECT_EQ(Stored(), 13);
    EXPECT_EQ(bag->balls_onControls->text, "13");
    EXPECT_EQ(bag->balls_onCatching->text, "13");
    EXPECT_EQ(bag->balls_onGlimdex->text, "13");
}

TEST_F(BallPickupsTest, OnlyTheRightTagsCollect) {
    // A pickup worth 5 reached by the hand; one touched by something else; a pack touched by something else.
    engine::SceneObject& pickup = Thing("Pickup", {5.0f, kFeet + 1.0f, 5.0f});
    pickup.Add<Balls>();
    engine::Ref<engine::SceneObject> kept = Thing("Pickup", {-5.0f, kFeet + 1.0f, 5.0f});
    kept->Add<Balls>();
    Thing("Untagged", {-5.0f, kFeet + 1.0f, 5.0f});
    engine::Ref<engine::SceneObject> pack = Pack({8.0f, kFeet + 1.0f, 8.0f});
    Thing("Hand", {8.0f, kFeet + 1.0f, 8.0f});
    engine::Ref<engine::SceneObject> taken = pickup;
    Thing("Hand", {5.0f, kFeet + 1.0f, 5.0f});
    Frames(5);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(pack) << "a pack is collected by the player's body, not by a hand";
    // 10 + 5 from the one pickup the hand reached. Had the other pickup paid as well it would be
    // 20, and with the pack 18.
    EXPECT_EQ(bag->GetBallsCount(), 15);
    EXPECT_EQ(Stored(), 15);
}

TEST_F(BallPickupsTest, APackLastsFiftySecondsOfGameTime) {
    engine::Ref<engine::SceneObject> pack = Pack({10.0f, kFeet + 0.2f, 10.0f});
    Seconds(30.0f);
    engine::Time::timeScale = 0.0f;   // paused for a long while: the pack waits too
    Seconds(60.0f);
    EXPECT_TRUE(pack);
    engine::Time::timeScale = 1.0f;
    // Game time is now 30 + 19.5 = 49.5 s, just short of the limit; the next second takes it to
    // 50.5. Counting the paused 60 s would have removed the pack long before.
    Seconds(19.5f);
    EXPECT_TRUE(pack);
    Seconds(1.0f);
    EXPECT_FALSE(pack);
    // A pack that runs out pays nothing.
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls);
}

TEST_F(BallPickupsTest, AThrownCatchingBallHidesAfterTwoSecondsOfGameTimeAndTheIdleBallReturns) {
    AnimalAI& ai = Creature(SpeciesTallerThan(0.8f, 0), {0.0f, kFeet, 5.0f});
    Frames(3);
    TapKey(engine::Key::Slash);
    ASSERT_TRUE(UntilArrived());
    BallCatching& ball = *BallOf(ai);
    ball.aAiCheck = nullptr;   // it meets nothing it may catch
    Swipe({640.0f, 80.0f}, {640.0f, 700.0f});   // far over the creature
    ASSERT_TRUE(ball.object().IsOnSelf());
    // The idle ball in the catching view is hidden while the thrown one is in flight.
    EXPECT_FALSE(ViewOf(ai)->ball_off_on->IsOnSelf());
    Seconds(1.0f);
    engine::Time::timeScale = 0.0f;
    Seconds(10.0f);
    EXPECT_TRUE(ball.object().IsOnSelf());
    engine::Time::timeScale = 1.0f;
    // 1.0 + 0.9 = 1.9 s of game time, so the ball is still out; the 0.15 s below brings it to 2.05
    // and past the limit.
    Seconds(0.9f);
    EXPECT_TRUE(ball.object().IsOnSelf());
    Seconds(0.15f);
    EXPECT_FALSE(ball.object().IsOnSelf());
    // Hiding also puts the ball back at its start and its body to sleep, ready for another throw.
    EXPECT_EQ(ball.transform().LocalPosition(), ball.start_pos);
    EXPECT_TRUE(ball.rg->IsSleeping());
    Frames(1);
    EXPECT_TRUE(ViewOf(ai)->ball_off_on->IsOnSelf());
}

TEST_F(BallPickupsTest, AHandEditedCountNearTheLimitSaturatesAndSpendingStopsAtZero) {
    struct Case { int stored, add, expected; };
    // The third case would reach 2147483700, 53 above the largest int, so it must stop at
    // 2147483647. Spending from that limit still works, and spending at 0 stays at 0.
    for (const Case c : {Case{1, -1, 0}, Case{0, -1, 0}, Case{2147483600, 100, 2147483647},
                         Case{2147483647, 3, 2147483647}, Case{2147483647, -1, 2147483646}}) {
        SCOPED_TRACE(c.stored);
        prefs->SetInt("Balls", c.stored);
        // Reads the count just written to the preferences, as a start would; without it SetBalls
        // would add to the previous case's total.
        bag->Initialize_Balls();
        bag->SetBalls(c.add);
        EXPECT_EQ(bag->GetBallsCount(), c.expected);
        EXPECT_EQ(Stored(), c.expected);
        EXPECT_EQ(bag->balls_onControls->text, std::to_string(c.expected));
    }
}
