// The companion summoned from the bag: it grows in, follows, waits beside the player, is put back
// next to a player who walked far away (on the column that really holds the point), and vanishes in
// about 0.89 s when a world ball hits it once grown, after which another can be summoned.
#include "catching/CatchWorld.h"

#include "content/CatchingContent.h"
#include "creatures/QuibbetPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"

using engine::Vector3;

namespace {

class Companion : public CatchWorld {
protected:
    void SetUp() override {
        CatchWorld::SetUp();
        Build();
        species = SpeciesTallerThan(0.6f, 0);
        ASSERT_TRUE(Serial().Is_zindle_exist(Species::NameAt(species)));
        bag->SetALLinv();
        bag->OnButton__(0);
        bag->SelectQuibbet();
        eye->transform().SetLocalRotation(engine::Maths::Euler(30.0f, 0.0f, 0.0f));   // looking down at the floor
    }
    QuibbetPlayer* Summoned() {
        bag->Summon();
        engine::SceneObject* o = SceneState::current.quibbet_player.get();
        return o ? o->Get<QuibbetPlayer>() : nullptr;
    }
    // A world ball thrown from just in front of the companion at it.
    engine::Ref<engine::SceneObject> BallAt(QuibbetPlayer& q, const char* tag = "ZindleBall") {
        const Vector3 at = q.transform().Position() + Vector3(0.0f, 0.5f, -1.2f);
        engine::SceneObject& ball = scene().Create(CatchingContent::WorldBall(), at, engine::Maths::Identity());
        ball.tag = tag;
        return ball;
    }
    void WalkPlayerTo(Vector3 at) { player->transform().SetPosition(at); }
    int species = 0;
};

}  // namespace

TEST_F(Companion, ItIsPlacedInTheCellInFrontOfTheBlockAndGrowsInStandingStill) {
    QuibbetPlayer* q = Summoned();
    ASSERT_TRUE(q);
    // The floor's top face is met 3.2 ahead at z = 2.77; the empty cell in front of it is (0, 61, 3).
    EXPECT_EQ(q->transform().Position(), Vector3(0.0f, 60.5f, 3.0f));
    EXPECT_EQ(q->Name, std::string(Species::NameAt(species)));
    bag->Summon();
    EXPECT_EQ(scene().FindAll<QuibbetPlayer>().size(), 1u) << "one companion at a time";
    Seconds(0.8f);
    EXPECT_NEAR(q->transform().LocalScale().x, 0.8f * QuibbetPlayer::kGrowPerSecond, 0.03f);
    EXPECT_FALSE(q->quibbet_Is_ready);
    EXPECT_TRUE(q->anima_->GetBool("Okolo"));
    EXPECT_NEAR(q->transform().Position().z, 3.0f, 0.01f) << "stands still while growing";
    Seconds(0.85f);
    EXPECT_TRUE(q->quibbet_Is_ready);
    EXPECT_EQ(q->transform().LocalScale(), Vector3(1.0f));
}

TEST_F(Companion, ItFollowsAndWaitsFacingThePlayerWhenClose) {
    QuibbetPlayer* q = Summoned();
    Seconds(1.7f);
    WalkPlayerTo({0.0f, kFeet, 14.0f});
    Frames(2);
    EXPECT_FALSE(QuibbetPlayer::okolo_player);
    EXPECT_FALSE(q->anima_->GetBool("Okolo")) << "walking";
    Seconds(5.0f);
    const float gap = glm::distance(q->transform().Position(), player->transform().Position());
    EXPECT_LT(gap, 3.5f);
    EXPECT_TRUE(QuibbetPlayer::okolo_player);
    EXPECT_TRUE(q->anima_->GetBool("Okolo")) << "waiting";
    const Vector3 waitingAt = q->transform().Position();
    Seconds(1.0f);
    EXPECT_LT(glm::distance(q->transform().Position(), waitingAt), 0.05f);
    const Vector3 toPlayer = player->transform().Position() - q->transform().Position();
    EXPECT_GT(glm::dot(glm::normalize(Vector3(toPlayer.x, 0, toPlayer.z)), q->transform().forward()), 0.99f);
}

// The teleport's column is the cell that holds the point: rounding, not truncating toward zero.
// Columns of four different heights in a pattern make every wrong neighbour show.
TEST_F(Companion, ATeleportPutsItOnTheTopOfTheColumnThatHoldsThePoint) {
    QuibbetPlayer* q = Summoned();
    Seconds(1.7f);
    auto top = [](int x, int z) { return 70 + (((x * 3 + z * 5) % 4) + 4) % 4; };
    for (int x = -50; x <= -30; ++x)
        for (int z = -8; z <= 8; ++z)
            for (int y = kTop + 1; y <= top(x, z); ++y) map->SetBlock(&stone, x, y, z);
    int differs = 0;
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        WalkPlayerTo({-40.0f, 75.0f, 0.0f});
        q->Teleport();
        const Vector3 at = q->transform().Position();
        ASSERT_LE(glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(-40.0f, 0.0f)), 3.0f + 1e-4f);
        EXPECT_EQ(at.y, static_cast<float>(top(engine::Maths::RoundToInt(at.x), engine::Maths::RoundToInt(at.z))) + 0.5f);
        if (top(static_cast<int>(at.x), static_cast<int>(at.z)) != top(engine::Maths::RoundToInt(at.x), engine::Maths::RoundToInt(at.z))) ++differs;
    }
    EXPECT_GT(differs, 5) << "the draws reached points where truncating would pick another column";
    // Over a column with nothing in it the teleport is skipped.
    WalkPlayerTo({500.0f, 75.0f, 500.0f});
    const Vector3 before = q->transform().Position();
    q->Teleport();
    EXPECT_EQ(q->transform().Position(), before);
}

TEST_F(Companion, APlayerFortyBlocksAwayHasItBackBesideWithinThirtyFrames) {
    QuibbetPlayer* q = Summoned();
    Seconds(1.7f);
    Floor(45);
    WalkPlayerTo({0.0f, kFeet, -40.0f});
    for (int i = 0; i < 30 && q->teleports() == 0; ++i) Frames(1);
    EXPECT_EQ(q->teleports(), 1);
    const Vector3 at = q->transform().Position();
    EXPECT_LE(glm::distance(engine::Vector2(at.x, at.z), engine::Vector2(0.0f, -40.0f)), 3.0f + 1e-4f);
    EXPECT_FLOAT_EQ(at.y, kFeet);
}

TEST_F(Companion, AWorldBallMakesItVanishOnlyOnceGrownWhateverItsSize) {
    for (float size : {1.0f, 2.0f}) {
        SCOPED_TRACE(size);
        QuibbetPlayer* q = Summoned();
        ASSERT_TRUE(q);
        q->start_scale_ = size;
        Seconds(0.3f);
        engine::Ref<engine::SceneObject> early = BallAt(*q);
        Frames(12);
        EXPECT_TRUE(early) << "ignored while growing: it flies on";
        EXPECT_FALSE(q->quibbet_Is_ready);
        Seconds(size / QuibbetPlayer::kGrowPerSecond);
        ASSERT_TRUE(q->quibbet_Is_ready);
        engine::Ref<engine::SceneObject> other = BallAt(*q, "Untagged");
        Frames(12);
        EXPECT_TRUE(q->quibbet_Is_ready) << "another tag is ignored";
        engine::Ref<QuibbetPlayer> alive = q;
        engine::Ref<engine::SceneObject> ball = BallAt(*q);
        int frames = 0;
        while (ball && frames < 30) { Frames(1); ++frames; }
        ASSERT_FALSE(ball) << "the ball that hit is taken away";
        int vanish = 0;
        while (alive && vanish < 120) { Frames(1); ++vanish; }
        EXPECT_FALSE(alive);
        EXPECT_NEAR(vanish / 60.0f, 0.89f, 0.05f);
        EXPECT_FALSE(SceneState::current.quibbet_player);
        Frames(60);   // the effects end
    }
    EXPECT_TRUE(Summoned()) << "another can be summoned";
}

// Under 30 blocks behind it walks after the player and never jumps: only a player farther away
// has it put back beside.
TEST_F(Companion, ANearerPlayerIsFollowedOnFootWithoutATeleport) {
    QuibbetPlayer* q = Summoned();
    Seconds(1.7f);
    Floor(45);
    const Vector3 from = q->transform().Position();
    WalkPlayerTo({from.x, kFeet, from.z - 27.0f});
    Frames(90);
    EXPECT_EQ(q->teleports(), 0);
    EXPECT_LT(glm::distance(q->transform().Position(), player->transform().Position()), 27.0f) << "it walked closer";
}
