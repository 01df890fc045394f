#include "CreatureWorld.h"

#include <cmath>

#include "creatures/Serial.h"
#include "creatures/TeloLookAt.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/math/Maths.h"

namespace {

class WildCreature : public CreatureWorld {
protected:
    // The base comes first because it makes the map that Ground writes to. The ground cells at 60
    // carry feet at 61, and the player starts about 42 blocks from the origin, out of every
    // creature's encounter range.
    void SetUp() override {
        CreatureWorld::SetUp();
        Ground(60, 40);
        player = &AddPlayer({30.0f, 61.0f, 30.0f});
        spawnerObject = &scene().CreateObject("spawnContr");
        spawner = &spawnerObject->Add<SpawnController>();
    }
    // A creature the spawner knows about, standing on the ground.
    AnimalAI& Place(const std::string& name, engine::Vector3 at = {0.0f, 61.0f, 0.0f}, bool evolve = false,
                    bool superEvolve = false) {
        // The spawner does not create this creature, so the links and the entry in
        // quibbet_in_world are made by hand; without the entry a removal could not be seen in the
        // lists.
        AnimalAI& ai = Spawn(name, at, evolve, superEvolve);
        ai.sc = spawner;
        ai.player = &player->transform();
        spawner->quibbet_in_world.push_back(name);
        return ai;
    }
    // Looks the creature up by name in the scene, so a test can ask after the object is destroyed,
    // when its own reference must no longer be used.
    bool Alive(const std::string& name) {
        for (AnimalAI* ai : scene().FindAll<AnimalAI>())
            if (ai->nameQuibbet == name) return true;
        return false;
    }
    void MovePlayer(engine::Vector3 to) { player->transform().SetPosition(to); }

    engine::SceneObject* player = nullptr;
    engine::SceneObject* spawnerObject = nullptr;
    SpawnController* spawner = nullptr;
};

}  // namespace

TEST_F(WildCreature, OutOfViewItGoesAtTheFirstCheckAfterAHundredSecondsAndMaySpawnAgain) {
    Place("Bee").Get<CharacterMotor>()->enabled = false;   // it stays on the ground it was placed on
    // 99.9 s is 5994 frames and the next 0.2 s is 12 more, so the two checks stand on either side
    // of the hundred seconds.
    Seconds(99.9f);
    EXPECT_TRUE(Alive("Bee"));
    Seconds(0.2f);
    EXPECT_FALSE(Alive("Bee"));
    // Despawning moves the name from one list to the other, which is what lets the species spawn
    // again.
    EXPECT_TRUE(spawner->quibbet_in_world.empty());
    ASSERT_EQ(spawner->quibbet_may_to_spawn.size(), 1u);
    EXPECT_EQ(spawner->quibbet_may_to_spawn[0], "Bee");
}

TEST_F(WildCreature, InViewItIsNeverDespawnedAndLeavingViewCountsFromTheNextCheck) {
    AnimalAI& bee = Place("Bee");
    bee.Get<CharacterMotor>()->enabled = false;
    // Visibility needs an enabled camera; with none in the scene the creature counts as out of
    // view from the start.
    engine::Camera& camera = AddCamera({0.0f, 70.0f, -20.0f}, {0.0f, 61.0f, 0.0f});
    Seconds(300.0f);
    ASSERT_TRUE(Alive("Bee"));
    EXPECT_TRUE(bee.IsVisible(nullptr));
    camera.enabled = false;   // out of view from 300.x s: gone at the check at 310
    Seconds(9.0f);
    // This is 309 s, nine seconds out of view; the next 1.2 s carry the run to 310.2 s, past the
    // check that removes it.
    EXPECT_TRUE(Alive("Bee"));
    Seconds(1.2f);
    EXPECT_FALSE(Alive("Bee"));
}

TEST_F(WildCreature, WatchingThePlayerItIsNeverDespawned) {
    AnimalAI& bee = Place("Bee");
    MovePlayer({2.0f, 61.0f, 0.0f});
    // The move has to be noticed by the trigger and then acted on by the creature, hence more than
    // one frame.
    Frames(2);
    ASSERT_EQ(bee.lT, lifeTime::lookAtPlayer);
    Seconds(200.0f);
    EXPECT_TRUE(Alive("Bee"));
    // No camera exists here, so only the watching state has kept it alive for twice the usual
    // hundred seconds.
    EXPECT_FALSE(bee.IsVisible(nullptr));
}

// The player walks in, leaves, walks in again; the creature is destroyed in range: each event
// reaches the catch flow once, in that order.
TEST_F(WildCreature, TheEncounterRangeTellsTheCatchFlowInOrder) {
    AnimalAI& bee = Place("Bee");
    Frames(2);
    EXPECT_EQ(bee.lT, lifeTime::exploring);
    EXPECT_TRUE(flow->journal.empty());
    // The offset starts from the creature's present position because it wanders between the steps.
    MovePlayer(bee.transform().Position() + engine::Vector3(4.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(bee.lT, lifeTime::lookAtPlayer);
    EXPECT_TRUE(bee.info->IsOnSelf());
    MovePlayer({30.0f, 61.0f, 30.0f});
    Frames(2);
    EXPECT_EQ(bee.lT, lifeTime::exploring);
    MovePlayer(bee.transform().Position() + engine::Vector3(0.0f, 0.0f, 5.0f));
    Frames(2);
    // Destroyed with the player still in range, it must report its own removal, or the flow would
    // keep a pointer to a dead creature.
    scene().Destroy(bee.object());
    Frames(1);
    EXPECT_EQ(flow->journal, (std::vector<std::string>{"Add(Bee)", "Remove(Bee)", "Add(Bee)", "Remove(Bee)"}));
    EXPECT_TRUE(flow->list.empty());
}

TEST_F(WildCreature, DuringAnotherCatchTheRangeOnlyNotesThePlayer) {
    AnimalAI& bee = Place("Bee");
    // Place has set the player already; clearing it shows that the range event itself fills it in.
    bee.player = nullptr;
    SceneState::current.catchIsGoing = true;
    MovePlayer(bee.transform().Position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(bee.player.get(), &player->transform());
    EXPECT_EQ(bee.lT, lifeTime::exploring);
    EXPECT_TRUE(flow->journal.empty());
    EXPECT_FALSE(bee.info->IsOnSelf());
}

TEST_F(WildCreature, WhileBeingCaughtTheRangeIsIgnored) {
    AnimalAI& bee = Place("Bee");
    Frames(1);
    bee.StartCatching();
    MovePlayer(bee.transform().Position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    Frames(2);
    MovePlayer({30.0f, 61.0f, 30.0f});
    Frames(2);
    EXPECT_EQ(bee.lT, lifeTime::catching);
    // "Flight" comes from StartCatching. Walking in and out of range has added nothing.
    EXPECT_EQ(flow->journal, (std::vector<std::string>{"Flight"}));
    EXPECT_FALSE(bee.motor->enabled);
    bee.StopCatching();
    EXPECT_EQ(bee.lT, lifeTime::exploring);
    EXPECT_TRUE(bee.motor->enabled);
}

// The animator follows the bool: true leads to "Idle" and false back to "Walk", so state and flag
// are checked together.
TEST_F(WildCreature, OkoloIsSetExactlyWhileItIsNotWalking) {
    AnimalAI& bee = Place("Bee");
    Frames(3);
    EXPECT_FALSE(bee.anim->GetBool("Okolo"));
    EXPECT_EQ(bee.anim->currentState(), "Walk");
    MovePlayer(bee.transform().Position() + engine::Vector3(3.0f, 0.0f, 0.0f));
    Frames(3);
    EXPECT_TRUE(bee.anim->GetBool("Okolo"));
    EXPECT_EQ(bee.anim->currentState(), "Idle");
    EXPECT_EQ(glm::length(bee.motor->inputMoveDirection), 0.0f);
    MovePlayer({30.0f, 61.0f, 30.0f});
    Frames(3);
    EXPECT_FALSE(bee.anim->GetBool("Okolo"));
    // The player is far away again, so here the bool can only come from the catch.
    bee.StartCatching();
    Frames(1);
    EXPECT_TRUE(bee.anim->GetBool("Okolo"));
}

TEST_F(WildCreature, WatchingItTurnsToThePlayerAndStaysUpright) {
    AnimalAI& bee = Place("Bee");
    MovePlayer({4.0f, 61.0f, 0.0f});   // due east
    Frames(30);
    const engine::Vector3 angles = bee.transform().Angles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 0.5f);
    // The panel faces the player with its back and is mirrored so it reads right.
    EXPECT_LT(bee.info->transform().LocalScale().x, 0.0f);
    const engine::Vector3 toPlayer = player->transform().Position() - bee.info->transform().Position();
    // Height is dropped so that only the heading counts; a dot product above 0.99 allows about 8
    // degrees.
    EXPECT_GT(glm::dot(bee.info->transform().forward(), glm::normalize(engine::Vector3(toPlayer.x, 0, toPlayer.z))), 0.99f);
}

TEST_F(WildCreature, WanderingItTakesANewHeadingEverySixSeconds) {
    AnimalAI& bee = Place("Bee");
    Frames(1);
    const float first = bee.randomAngle;
    // With the first frame this makes about 5.92 s, just before the change at six; the next 12
    // frames pass it.
    Seconds(5.9f);
    EXPECT_EQ(bee.randomAngle, first);
    Seconds(0.2f);
    EXPECT_NE(bee.randomAngle, first);
    const engine::Vector3 start = bee.transform().Position();
    Seconds(3.0f);
    const engine::Vector3 walked = bee.transform().Position() - start;
    // Six blocks would be a straight walk of three seconds, so the bound of three leaves room for
    // the turn to the new heading. The run ends near 9.1 s, before the next change at twelve.
    EXPECT_GT(std::hypot(walked.x, walked.z), 3.0f);   // 2 blocks a second
    EXPECT_NEAR(bee.transform().Angles().y, bee.randomAngle, 2.0f);
}

TEST_F(WildCreature, ItsPanelShowsTheStageOddsAndIcon) {
    // Three separate textures, so that comparing pointers tells which stage's icon was chosen.
    SceneState::current.sprites_evolve[0].texture = std::make_shared<engine::Texture2D>(2, 2);
    SceneState::current.sprites_evolve[1].texture = std::make_shared<engine::Texture2D>(2, 2);
    SceneState::current.sprites_evolve[2].texture = std::make_shared<engine::Texture2D>(2, 2);
    // The last case, super-evolved without being evolved, matches no stage: it shows "?" and falls
    // back to the first icon.
    struct Case { const char* name; bool evolve, superEvolve; const char* text; int icon; };
    for (auto [name, evolve, superEvolve, text, icon] :
         {Case{"Bee", false, false, "Chance to catch: 75%", 0}, {"EvolveBee", true, false, "Chance to catch: 50%", 1},
          {"BatSuperEvolve", true, true, "Chance to catch: 25%", 2}, {"Odd", false, true, "Chance to catch: ?", 0}}) {
        SCOPED_TRACE(name);
        AnimalAI& ai = Place(name, {0.0f, 61.0f, 0.0f}, evolve, superEvolve);
        Frames(1);
        EXPECT_EQ(ai.OddsObject()->Get<engine::Text>()->text, text);
        engine::Transform* iconAt = ai.PortraitObject()->transform().Find("EvolveImage");
        ASSERT_NE(iconAt, nullptr);
        EXPECT_EQ(iconAt->LocalPosition(), engine::Vector3(275.0f, 75.0f, 0.0f));
        EXPECT_EQ(iconAt->LocalScale(), engine::Vector3(1.0f));
        auto* image = iconAt->object().Get<engine::Image>();
        EXPECT_EQ(image->size, engine::Vector2(200.0f, 200.0f));
        EXPECT_EQ(image->sprite.texture, SceneState::current.sprites_evolve[static_cast<std::size_t>(icon)].texture);
        EXPECT_EQ(&ai.GetEvolveSprite(), &SceneState::current.sprites_evolve[static_cast<std::size_t>(icon)]);
        scene().Destroy(ai.object());
        Frames(1);
    }
}

TEST_F(WildCreature, TheMarkerLiesFlatAndFollowsTheRotationsY) {
    AnimalAI& bee = Place("Bee");
    Frames(20);
    const engine::Quaternion q = bee.transform().Rotation();
    const engine::Vector3 angles = bee.map_canvas->transform().Angles();
    EXPECT_NEAR(angles.x, 270.0f, 1e-3f);
    // q.y is the quaternion's y component, not an angle in degrees: for a 90 degree heading it is
    // about 0.71, which gives 179.29. DeltaAngle keeps the comparison right across the wrap at
    // 360.
    EXPECT_NEAR(engine::Maths::DeltaAngle(angles.y, 180.0f - q.y), 0.0f, 1e-3f);
    EXPECT_FALSE(bee.map_canvas_img->enabled);
    SceneState::current.map_is_open = true;
    Frames(1);
    EXPECT_TRUE(bee.map_canvas_img->enabled);
    EXPECT_TRUE(bee.map_canvas_img->material()->transparent) << "a square of black around the creature";
}

TEST_F(WildCreature, AFallBelow49RemovesItWithinSixtyFramesEvenMidCatch) {
    Fill({-5, 45, 15}, {5, 45, 25});   // a low shelf
    // The shelf's cells are at 45, so the creature stands at 46 and is below the limit of 49 from
    // its first frame.
    AnimalAI& low = Place("Duck", {0.0f, 46.0f, 20.0f});
    Frames(1);
    low.StartCatching();
    Frames(60);
    EXPECT_FALSE(Alive("Duck"));
    // The flow hears that its target is lost before the removal, and the removal comes even though
    // no "Add" went before.
    EXPECT_EQ(flow->journal, (std::vector<std::string>{"Flight", "TargetLost(Duck)", "Remove(Duck)"}));
    EXPECT_EQ(spawner->quibbet_may_to_spawn, (std::vector<std::string>{"Duck"}));
}

TEST_F(WildCreature, TheCaptureShrinksToAFifthInAboutTwoSecondsThenEndsTheCatch) {
    FakeBag& bag = scene().CreateObject("Bag").Add<FakeBag>();
    Serial().StartGame();
    AnimalAI& bee = Place("Bee");
    bee.bag = &bag;
    engine::SceneObject& balls = scene().CreateObject("CatchView balls");
    engine::SceneObject& camera = scene().CreateObject("catching camera");
    Frames(1);
    bee.StartCatching();
    bee.Catched(&balls, &camera);
    int frames = 0;
    // Alive is asked before the scale is read, since the reference dies with the creature. Only
    // frames with the scale above 0.2 are counted, so the result is the shrinking time alone.
    while (Alive("Bee") && frames < 600) {
        if (bee.transform().LocalScale().x > 0.2f) ++frames;
        Frames(1);
    }
    EXPECT_NEAR(frames / 60.0f, 2.0f, 0.05f);
    EXPECT_FALSE(Alive("Bee"));
    EXPECT_EQ(scene().Find("CatchView balls"), nullptr);
    EXPECT_EQ(scene().Find("catching camera"), nullptr);
    EXPECT_EQ(scene().Find("Aura"), nullptr);
    EXPECT_EQ(Serial().GetNameQuibbet(0), "Bee");
    EXPECT_EQ(bag.slots, (std::vector<std::string>{"Bee"}));
    EXPECT_EQ(flow->journal, (std::vector<std::string>{"Flight", "CatchedImage", "EndCatching", "Remove(Bee)"}));
    EXPECT_TRUE(spawner->quibbet_in_world.empty());
    // Unlike a despawn, a capture does not offer the species for spawning again.
    EXPECT_TRUE(spawner->quibbet_may_to_spawn.empty());
}

TEST_F(WildCreature, CapturingAnOwnedSpeciesEndsTheCatchWithoutANewEntry) {
    FakeBag& bag = scene().CreateObject("Bag").Add<FakeBag>();
    Serial().StartGame();
    // The result is dropped; the call is here to make "Bee" an owned species before the capture,
    // so the count at the end is still 1.
    Serial().Is_zindle_exist("Bee");
    AnimalAI& bee = Place("Bee");
    bee.bag = &bag;
    Frames(1);
    // Both objects may be null: the capture then has nothing to clear away and still ends the
    // catch.
    bee.Catched(nullptr, nullptr);
    Seconds(2.5f);
    EXPECT_FALSE(Alive("Bee"));
    EXPECT_TRUE(bag.slots.empty());
    EXPECT_EQ(flow->journal, (std::vector<std::string>{"EndCatching", "Remove(Bee)"}));
    EXPECT_EQ(Serial().GetInvCount(), 1);
}

// The open case has its minimum above its maximum, so the loops place no block. The wall stands
// across +z, two cells ahead. The pit surrounds the creature and closes above it, so no heading is
// clear.
TEST_F(WildCreature, TurningForAClearViewStopsWhenClearOrAfterOneTurn) {
    struct Case { const char* what; Vector3i wallMin, wallMax; int most; };
    for (auto [what, wallMin, wallMax, most] :
         {Case{"open ground", {0, 0, 0}, {-1, -1, -1}, 0},
          Case{"a wall in front", {-2, 61, 2}, {2, 63, 2}, 180},
          Case{"a pit", {-3, 61, -3}, {3, 64, 3}, 360}}) {
        SCOPED_TRACE(what);
        for (int x = wallMin.x; x <= wallMax.x; ++x)
            for (int y = wallMin.y; y <= wallMax.y; ++y)
                for (int z = wallMin.z; z <= wallMax.z; ++z)
                    if (std::abs(x) > 0 || std::abs(z) > 0 || y > 63) map->SetBlock(&stone, x, y, z);
        AnimalAI& ai = Place("Bee", {0.0f, 61.0f, 0.0f});
        ai.Get<CharacterMotor>()->enabled = false;
        Frames(1);
        // Identity faces +z, towards the wall; the frame before may have turned the creature
        // elsewhere.
        ai.transform().SetRotation(engine::Maths::Identity());
        ai.StartCatching();
        // 480 frames, enough for 360 steps at one a frame.
        Seconds(8.0f);
        EXPECT_LE(ai.rotateSteps(), most);
        if (most == 360) {
            EXPECT_EQ(ai.rotateSteps(), 360);
        }
        if (most == 180) {
            EXPECT_GT(ai.rotateSteps(), 20);
        }
        EXPECT_FALSE(ai.hasRoutines() && ai.rotateSteps() > 360);
        // The creature and then its blocks go, so the next case starts on bare ground.
        scene().Destroy(ai.object());
        Frames(1);
        for (int x = wallMin.x; x <= wallMax.x; ++x)
            for (int y = wallMin.y; y <= wallMax.y; ++y)
                for (int z = wallMin.z; z <= wallMax.z; ++z) map->SetBlock(BlockData{}, x, y, z);
    }
}
