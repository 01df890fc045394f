// A whole catch in the game scene, drawn offscreen and played with the scripted input feed: walk up
// to a creature, the prompt, the catch key, the camera's flight to the catching view, a swipe that
// throws, the capture, the bag's first slot; then the bag's preview, select and summon, the
// companion growing in and following, its teleport when the player is 40 blocks away, and its
// vanishing under a world ball, after which another can be summoned.
#include <gtest/gtest.h>

#include <cmath>

#include "bag/Bag.h"
#include "catching/BallCatching.h"
#include "catching/PlayerAI.h"
#include "content/CreatureAlbum.h"
#include "content/CreatureModel.h"
#include "content/CreatureTemplates.h"
#include "creatures/AnimalAI.h"
#include "creatures/QuibbetPlayer.h"
#include "creatures/Serial.h"
#include "creatures/Species.h"
#include "e2e/OffscreenGame.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Maths.h"
#include "movement/CharacterCollider.h"
#include "movement/MouseLook.h"
#include "scenes/CatchScreens.h"
#include "voxel/BlockSet.h"

using engine::Vector3;

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kFloor = 110;   // a stone floor high above the land: nothing of the terrain in the way

class CatchingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!game.ready()) GTEST_SKIP() << "no OpenGL 3.3 context or GUI font on this machine";
        ASSERT_TRUE(game.LaunchSmallWorld());
        engine::Random::Seed(3);
        game.LayStoneFloor(kFloor, 60);
        flow = player().Get<PlayerAI>();
        bag = game.scene().FindFirst<Bag>();
    }
    engine::SceneObject& player() { return game.object(ModelsScene::kPlayer); }
    engine::SceneObject& eye() { return game.object(ModelsScene::kCamera); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            input.Feed(frame++);
            game.Frame();
        }
    }
    // The view turned to look at a point: yaw on the body, pitch on the camera.
    void Look(Vector3 from, Vector3 at) {
        const Vector3 d = at - from;
        player().Get<MouseLook>()->angles.y = std::atan2(d.x, d.z) * engine::Maths::Rad2Deg;
        eye().Get<MouseLook>()->angles.x = -std::atan2(d.y, std::hypot(d.x, d.z)) * engine::Maths::Rad2Deg;
    }
    // Presses a canvas button where it is drawn, as a finger or the free mouse would.
    void Press(const char* name) {
        engine::SceneObject* o = game.scene().Find(name);
        ASSERT_TRUE(o) << name;
        const engine::Rect r = o->Get<engine::Button>()->screenRect();
        const engine::Vector2 at{r.x + r.width * 0.5f, static_cast<float>(kHeight) - (r.y + r.height * 0.5f)};
        input.MovePointer(frame, at).PressMouseButton(frame, 0).ReleaseMouseButton(frame + 1, 0);
        Frames(3);
    }
    bool On(const char* name) { return game.scene().Find(name) != nullptr; }

    OffscreenGame game{kWidth, kHeight};
    engine::ScriptedInput input;
    int frame = 0;
    PlayerAI* flow = nullptr;
    Bag* bag = nullptr;
};

int BaseSpeciesTallerThan(float height) {
    for (int i = 0; i < Species::kCount; ++i)
        if (Species::StageOfName(Species::NameAt(i)) == 0 && CreatureModel::Of(i)->WorldHeight() > height) return i;
    return 0;
}

}  // namespace

TEST_F(CatchingEndToEnd, WalkUpCatchWithASwipeSummonTheCompanionAndSendItAway) {
    const int species = BaseSpeciesTallerThan(0.8f);
    const float feet = kFloor + 0.5f;
    // The player at one end of the floor looking along it, a creature 9 blocks ahead.
    player().transform().SetPosition({0.0f, feet, -8.0f});
    Look({0.0f, feet + 1.6f, -8.0f}, {0.0f, feet + 0.5f, 1.0f});
    engine::SceneObject& made =
        game.scene().Create(CreatureTemplates::Wild(species), {0.0f, feet, 1.0f}, engine::Maths::Euler(0.0f, 180.0f, 0.0f));
    AnimalAI& creature = *made.Get<AnimalAI>();
    creature.bag = bag;
    Frames(20);
    ASSERT_FALSE(On(CatchScreens::kPrompt));

    // Walk up until the prompt shows the creature's portrait.
    input.SetAxis(frame, "Vertical", 1.0f);
    int walked = 0;
    while (!On(CatchScreens::kPrompt) && walked < 300) {
        Frames(1);
        ++walked;
    }
    input.SetAxis(frame, "Vertical", 0.0f);
    Frames(20);
    ASSERT_TRUE(On(CatchScreens::kPrompt));
    EXPECT_EQ(flow->animalQuibbetImage->sprite.texture, CreatureAlbum::Portrait(species).texture);
    Look(eye().transform().Position(), creature.transform().Position() + Vector3(0.0f, 0.5f, 0.0f));
    Frames(10);

    // The catch key: the camera flies to the catching viewpoint and arrives exactly there.
    input.TapKey(frame, engine::Key::Slash);
    Frames(1);
    ASSERT_TRUE(SceneState::current.catchIsGoing);
    for (int i = 0; i < 400 && !flow->Arrived(); ++i) Frames(1);
    ASSERT_TRUE(flow->Arrived());
    engine::SceneObject* camera = flow->FlightCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->transform().Position(), creature.cam_lose->Position());
    EXPECT_FALSE(On(CatchScreens::kHudRoot));

    // A swipe up from the middle of the lower screen throws the catching ball.
    BallCatching* ball = creature.cam_lose->object().GetInChildren<BallCatching>(true);
    input.MovePointer(frame, {320.0f, 40.0f}).PressMouseButton(frame, 0);
    input.MovePointer(frame + 1, {320.0f, 140.0f});
    input.MovePointer(frame + 2, {320.0f, 240.0f}).ReleaseMouseButton(frame + 2, 0);
    Frames(3);
    EXPECT_TRUE(ball->object().IsOnSelf());
    EXPECT_EQ(game.store().GetInt("Balls"), Bag::kNewWorldBalls - 1);
    for (int i = 0; i < 120 && !ball->capturing(); ++i) Frames(1);
    ASSERT_TRUE(ball->capturing()) << "the ball reached the creature and the first catch succeeded";

    // The creature shrinks into the ball; its species is the collection's first entry and the bag's first slot.
    engine::Ref<AnimalAI> caught = creature;
    for (int i = 0; i < 300 && caught; ++i) Frames(1);
    ASSERT_FALSE(caught);
    EXPECT_FALSE(SceneState::current.catchIsGoing);
    EXPECT_EQ(Serial().GetNameQuibbet(0), std::string(Species::NameAt(species)));
    EXPECT_EQ(bag->SlotsShown(), 1);
    EXPECT_EQ(bag->buttons_array_bag[0]->transform().GetChild(0).object().Get<engine::Image>()->sprite.texture,
              CreatureAlbum::Portrait(species).texture);
    EXPECT_EQ(game.store().GetInt("Balls"), Bag::kNewWorldBalls - 1);
    EXPECT_TRUE(On(CatchScreens::kHudRoot));

    // Open the bag, preview the first slot, select it and summon it where the view meets the floor.
    Look(eye().transform().Position(), player().transform().Position() + Vector3(0.0f, 0.0f, 4.0f));
    Frames(30);
    input.TapKey(frame, engine::Key::B);
    Frames(2);
    ASSERT_TRUE(bag->IsOpen());
    Press("Slot 0");
    EXPECT_TRUE(bag->full_rost_sprite->enabled);
    EXPECT_EQ(bag->full_rost_sprite->sprite.texture, CreatureAlbum::FullBody(species).texture);
    Press("Select");
    EXPECT_EQ(bag->summon_index, species);
    Press("Summon");
    engine::Ref<engine::SceneObject> companion = SceneState::current.quibbet_player;
    ASSERT_TRUE(companion);
    QuibbetPlayer* q = companion->Get<QuibbetPlayer>();
    EXPECT_FALSE(bag->IsOpen());   // the summon closed it: the companion grows in in view
    Frames(100);   // 1.6 s to grow in
    EXPECT_TRUE(q->quibbet_Is_ready);
    EXPECT_FLOAT_EQ(companion->transform().LocalScale().x, 1.0f);

    // It follows the player who walks on.
    Look(eye().transform().Position(), eye().transform().Position() + Vector3(0.0f, 0.0f, 10.0f));
    input.SetAxis(frame, "Vertical", 1.0f).SetAxis(frame + 90, "Vertical", 0.0f);
    Frames(90);
    const float ahead = player().transform().Position().z;
    Frames(180);
    EXPECT_LT(glm::distance(companion->transform().Position(), player().transform().Position()), 4.0f);
    EXPECT_GT(companion->transform().Position().z, ahead - 6.0f);

    // 40 blocks away: within 30 frames it is back beside the player, on the floor.
    const Vector3 far{0.0f, feet, player().transform().Position().z + 40.0f};
    player().transform().SetPosition(far);
    Frames(31);
    EXPECT_EQ(q->teleports(), 1);
    EXPECT_LT(glm::distance(engine::Vector2(companion->transform().Position().x, companion->transform().Position().z),
                            engine::Vector2(far.x, far.z)), 4.0f);
    Frames(30);

    // A world ball thrown at it makes it vanish; then another can be summoned.
    Look(player().transform().Position() + Vector3(0.0f, 1.4f, 0.0f), companion->transform().Position() + Vector3(0.0f, 0.4f, 0.0f));
    Frames(30);
    input.TapButton(frame, "Glimball");
    for (int i = 0; i < 120 && companion; ++i) Frames(1);
    EXPECT_FALSE(companion);
    EXPECT_EQ(game.store().GetInt("Balls"), Bag::kNewWorldBalls - 2);
    Look(eye().transform().Position(), player().transform().Position() + Vector3(0.0f, 0.0f, 4.0f));
    Frames(30);
    bag->Summon();
    EXPECT_TRUE(SceneState::current.quibbet_player);
}
