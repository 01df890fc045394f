// The throw into the world: the "Glimball" button throws one ball straight ahead at most once every
// 3 seconds, shows the no-balls panel when none is left, and throws nothing while the hand raises
// or lowers the map; the thrown ball leaves with one push along its own forward axis and is gone
// 4 seconds later.
#include "catching/CatchWorld.h"

#include "catching/GlimBallGo.h"
#include "catching/ImpulseGo.h"

namespace {

class WorldThrow : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
        thrower = eye->Get<GlimBallGo>();
        ASSERT_TRUE(thrower);
    }
    void Press() {
        FrameWith([] { engine::InputFeed::PressButton(GameInput::kGlimball); });
        FrameWith([] { engine::InputFeed::ReleaseButton(GameInput::kGlimball); });
    }
    int BallsInTheWorld() {
        int n = 0;
        scene().ForEachActive<ImpulseGo>([&n](ImpulseGo&) { ++n; });
        return n;
    }
    GlimBallGo* thrower = nullptr;
};

}  // namespace

TEST_F(WorldThrow, AThrowWaitsThreeSecondsAfterTheLastOne) {
    struct Case { const char* when; float after; int thrown; };
    // Seconds after a first throw, and whether a second press then throws.
    for (const Case c : {Case{"at once", 0.0f, 1}, Case{"after 2.9 s", 2.9f, 1}, Case{"after 3.1 s", 3.1f, 2}}) {
        SCOPED_TRACE(c.when);
        thrower->time_off = 0.0f;
        scene().ForEachActive<ImpulseGo>([this](ImpulseGo& b) { scene().Destroy(b.object()); });
        Frames(1);
        const int balls = bag->GetBallsCount();
        Press();
        ASSERT_EQ(BallsInTheWorld(), 1);
        EXPECT_FALSE(thrower->glimball_off_on->IsOnSelf()) << "the hand is empty after a throw";
        Seconds(c.after);
        Press();
        EXPECT_EQ(BallsInTheWorld(), c.thrown);
        EXPECT_EQ(bag->GetBallsCount(), balls - c.thrown) << "a refused press spends nothing";
    }
}

TEST_F(WorldThrow, WithoutBallsThePanelShowsAndNothingIsThrown) {
    bag->SetBalls(-bag->GetBallsCount());
    Frames(1);
    EXPECT_FALSE(thrower->glimball_off_on->IsOnSelf()) << "no ball in the hand";
    EXPECT_FALSE(Find(CatchScreens::kNoBallsInWorld));
    Press();
    EXPECT_TRUE(Find(CatchScreens::kNoBallsInWorld));
    EXPECT_EQ(BallsInTheWorld(), 0);
    EXPECT_EQ(bag->GetBallsCount(), 0);
}

TEST_F(WorldThrow, NothingIsThrownWhileTheHandRaisesOrLowersTheMap) {
    SceneState::current.anim_map = true;
    Press();
    EXPECT_EQ(BallsInTheWorld(), 0);
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls);
    EXPECT_FALSE(Find(CatchScreens::kNoBallsInWorld));
    SceneState::current.anim_map = false;
    Press();
    EXPECT_EQ(BallsInTheWorld(), 1);
    EXPECT_EQ(bag->GetBallsCount(), Bag::kNewWorldBalls - 1);
}

TEST_F(WorldThrow, TheBallLeavesWithOnePushAlongTheViewAndIsGoneAfterFourSeconds) {
    // Looking along +x: the push is along the camera's forward, not the world's z.
    player->transform().SetRotation(engine::Maths::Euler(0.0f, 90.0f, 0.0f));
    Frames(1);
    Press();
    ImpulseGo* thrown = nullptr;
    scene().ForEachActive<ImpulseGo>([&thrown](ImpulseGo& b) { thrown = &b; });
    ASSERT_TRUE(thrown);
    engine::Ref<ImpulseGo> ball = thrown;
    const engine::Rigidbody& body = *thrown->rg;
    const engine::Vector3 v = body.velocity();
    EXPECT_NEAR(v.x, ImpulseGo::kImpulse / body.mass, 0.5f) << "14 over the ball's mass, forward";
    EXPECT_NEAR(v.z, 0.0f, 0.05f);
    EXPECT_GT(thrown->time_live, ImpulseGo::kLifeSeconds - 0.05f);
    Seconds(3.9f);
    EXPECT_TRUE(ball) << "still flying just before 4 s";
    Seconds(0.2f);
    EXPECT_FALSE(ball) << "gone after 4 s";
}
