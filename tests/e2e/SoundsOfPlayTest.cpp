// What the game asks to hear while it is played, in order: the game scene offscreen with a
// recording sound sink, a block placed and two dug, a walk and a jump on a stone floor, then a
// creature caught with a swipe and a ball thrown into the world; then a pool, a ball pack, a
// summon and the map.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bag/Bag.h"
#include "catching/BallCatching.h"
#include "catching/PlayerAI.h"
#include "content/CreatureTemplates.h"
#include "creatures/AnimalAI.h"
#include "e2e/OffscreenGame.h"
#include "editing/Builder.h"
#include "engine/audio/SoundRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Maths.h"
#include "movement/MouseLook.h"
#include "scenes/CatchScreens.h"
#include "voxel/BlockSet.h"

using engine::Vector3;

namespace {

constexpr int kFloor = 110;   // a stone floor over the land: every step is on stone
constexpr float kFeet = kFloor + 0.5f;

// The names heard, a run of the same name (the steps of one walk) kept once.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (const std::string& name : names)
        if (kept.empty() || kept.back() != name) kept.push_back(name);
    return kept;
}

class SoundsOfPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
        ASSERT_TRUE(game.LaunchSmallWorld());
        engine::Random::Seed(3);
        game.LayStoneFloor(kFloor, 40);
        body().transform().SetPosition({0.0f, kFeet, -8.0f});
        Step(30);   // the fall onto the floor is heard before the test begins
        sounds.Clear();
    }
    engine::SceneObject& body() { return game.object(ModelsScene::kPlayer); }
    Vector3 Eye() { return game.object(ModelsScene::kCamera).transform().Position(); }

    void Step(int frames) {
        while (frames-- > 0) {
            input.Feed(frame++);
            game.Frame();
        }
    }
    void LookAt(Vector3 at) {
        const Vector3 d = at - Eye();
        body().Get<MouseLook>()->angles.y = std::atan2(d.x, d.z) * engine::Maths::Rad2Deg;
        game.object(ModelsScene::kCamera).Get<MouseLook>()->angles.x =
            -std::atan2(d.y, std::hypot(d.x, d.z)) * engine::Maths::Rad2Deg;
        Step(2);
    }
    size_t Heard(const std::string& name) const {
        size_t count = 0;
        for (const auto& request : sounds.played) count += request.name == name;
        return count;
    }

    engine::SoundRecorder sounds;
    engine::ScopedSoundSink hearing{sounds};
    OffscreenGame game{640, 360};
    engine::ScriptedInput input;
    int frame = 0;
};

}  // namespace

TEST_F(SoundsOfPlay, BuildingWalkingJumpingAndCatchingAreHeardInOrder) {
    // A plank placed on the floor beside the player, then dug away, then the stone under it.
    Builder& builder = *body().Get<Builder>();
    builder.SetSelectedBlock(game.map().GetBlockSet()->GetBlock("Planks"));
    LookAt({3.0f, kFloor + 0.5f, -8.0f});
    ASSERT_TRUE(builder.PlaceBlock());
    ASSERT_TRUE(builder.RemoveBlock());
    ASSERT_TRUE(builder.RemoveBlock());
    ASSERT_EQ(sounds.played.size(), 3u);
    // Each is heard at its cell: the plank on the floor, the stone under it.
    ASSERT_TRUE(sounds.played[0].position && sounds.played[2].position);
    EXPECT_EQ(*sounds.played[0].position, *sounds.played[1].position);
    EXPECT_EQ(*sounds.played[0].position, *sounds.played[2].position + Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(sounds.played[2].position->y, static_cast<float>(kFloor));

    // A walk along the floor: a footstep about every two cells; then a jump and its landing.
    LookAt({0.0f, kFeet + 1.6f, 20.0f});
    input.SetAxis(frame, "Vertical", 1.0f).SetAxis(frame + 60, "Vertical", 0.0f);
    Step(80);
    EXPECT_GE(Heard("step.stone"), 2u);
    EXPECT_LE(Heard("step.stone"), 5u);
    input.TapButton(frame, "Jump");
    Step(60);

    // A creature ahead: walk up to it, catch it with a swipe, then throw a ball into the world.
    const Vector3 at = body().transform().Position() + Vector3(0.0f, 0.0f, 9.0f);
    AnimalAI& creature = *game.scene()
                              .Create(CreatureTemplates::Wild(0), at, engine::Maths::Euler(0.0f, 180.0f, 0.0f))
                              .Get<AnimalAI>();
    creature.bag = game.scene().FindFirst<Bag>();
    input.SetAxis(frame, "Vertical", 1.0f);
    for (int i = 0; i < 300 && !game.scene().Find(CatchScreens::kPrompt); ++i) Step(1);
    input.SetAxis(frame, "Vertical", 0.0f);
    Step(20);
    LookAt(creature.transform().Position() + Vector3(0.0f, 0.5f, 0.0f));
    input.TapKey(frame, engine::Key::Slash);
    PlayerAI& flow = *body().Get<PlayerAI>();
    for (int i = 0; i < 400 && !flow.Arrived(); ++i) Step(1);
    ASSERT_TRUE(flow.Arrived());
    BallCatching* ball = creature.cam_lose->object().GetInChildren<BallCatching>(true);
    input.MovePointer(frame, {320.0f, 40.0f}).PressMouseButton(frame, 0);
    input.MovePointer(frame + 1, {320.0f, 140.0f});
    input.MovePointer(frame + 2, {320.0f, 240.0f}).ReleaseMouseButton(frame + 2, 0);
    for (int i = 0; i < 120 && !ball->capturing(); ++i) Step(1);
    ASSERT_TRUE(ball->capturing());
    for (int i = 0; i < 300 && SceneState::current.catchIsGoing; ++i) Step(1);
    Step(30);
    input.TapButton(frame, "Glimball");
    Step(5);

    EXPECT_EQ(WithoutRepeats(sounds.Names()),
              (std::vector<std::string>{"place.wood", "dig.wood", "dig.stone", "step.stone", "jump", "land",
                                        "step.stone", "throw", "ball.hit", "capture", "throw"}));
    EXPECT_GE(sounds.ambient["wind"], 0.35f) << "the ambient bed plays under it all";
}

TEST_F(SoundsOfPlay, WaterABallPackTheSummonAndTheMapAreHeardWhereTheyHappen) {
    // Into a pool and out of it.
    const Block* water = game.map().GetBlockSet()->GetBlock("Water");
    for (int x = 4; x <= 6; ++x)
        for (int y = kFloor + 1; y <= kFloor + 2; ++y) game.map().SetBlock(water, x, y, 0);
    body().transform().SetPosition({5.0f, kFeet, 0.0f});
    Step(5);
    body().transform().SetPosition({0.0f, kFeet, 0.0f});
    Step(5);
    // A ball pack where the player stands.
    game.scene().Create(CreatureTemplates::BallsPack(), {0.0f, kFeet + 0.5f, 0.0f}, engine::Maths::Identity());
    Step(5);
    // A companion summoned from the bag where the view meets the floor.
    Bag& bag = *game.scene().FindFirst<Bag>();
    bag.summon_index = 0;
    LookAt({0.0f, kFloor + 0.5f, 4.0f});
    bag.Summon();
    ASSERT_TRUE(SceneState::current.quibbet_player);
    const Vector3 companion = SceneState::current.quibbet_player->transform().Position();
    // The map raised by its key.
    input.TapKey(frame, engine::Key::M);
    Step(5);
    const std::vector<std::string> heard = WithoutRepeats(sounds.Names());
    EXPECT_EQ(heard, (std::vector<std::string>{"water.enter", "water.leave", "pack", "summon", "map"}));
    ASSERT_EQ(sounds.played.size(), 5u);
    EXPECT_EQ(*sounds.played[3].position, companion) << "heard where the companion appears";
    EXPECT_NEAR(sounds.played[0].position->x, 5.0f, 0.5f);
    EXPECT_NEAR(sounds.played[2].position->y, kFeet + 0.5f, 1.0f);
}
