/*
 * Drives a SpawnController through a small test world and checks which species it places, where
 * and when. A test lays the ground, may store caught species and a saved world count, and only
 * then adds the spawner and calls FirstSpawn, whose result depends on that stored state. From
 * there a species moves between three places: the list that may spawn, the list in the world, and
 * the collection kept by Serial. Time passes only through Frames and Seconds, so a check made
 * straight after a call sees what that call did by itself.
 */
#include "CreatureWorld.h"

#include <algorithm>
#include <set>

#include "creatures/Serial.h"
#include "creatures/Species.h"
#include "state/CollectionSave.h"

namespace {

class Spawning : public CreatureWorld {
protected:
    // A spawner with a creature template for every species and a plain ball pack.
    SpawnController& AddSpawner(engine::SceneObject& player) {
        engine::SceneObject& o = scene().CreateObject("spawnContr");
        SpawnController& spawner = o.Add<SpawnController>();
        spawner.player = &player;
        spawner.map = map;
        for (int i = 0; i < Species::kCount; ++i)
            spawner.ZINDLES[static_cast<std::size_t>(i)] = CreatureTemplate(std::string(Species::NameAt(i)));
        // The tag matters here: Packs() finds packs by it, so a pack made without it would be
        // missing from every count.
        spawner.balls_pack = [](engine::Scene& s) -> engine::SceneObject& {
            engine::SceneObject& pack = s.CreateObject("BallsPack");
            pack.tag = "BallsPack";
            return pack;
        };
        return spawner;
    }
    std::vector<AnimalAI*> Creatures() { return scene().FindAll<AnimalAI>(); }
    std::vector<engine::SceneObject*> Packs() { return scene().FindAllTagged("BallsPack"); }
    // Stores the catches through Serial, as play would, so it has to run before FirstSpawn. Even
    // one name turns the player into a returning one, who gets no starting set of ten creatures
    // and three packs.
    void Catch(const std::vector<std::string_view>& names) {
        Serial serial;
        serial.StartGame();
        for (std::string_view name : names) serial.Is_zindle_exist(name);
    }
    // Each species is in exactly one place: may spawn, in the world, or caught.
    void ExpectEachSpeciesInOnePlace(const SpawnController& spawner) {
        // A multiset keeps duplicates, so the count tells both failures apart: 0 means a species
        // was lost on the way, 2 means it is listed in two places or twice in one.
        std::multiset<std::string> places(spawner.quibbet_may_to_spawn.begin(), spawner.quibbet_may_to_spawn.end());
        places.insert(spawner.quibbet_in_world.begin(), spawner.quibbet_in_world.end());
        Serial serial;
        for (int i = 0; i < serial.GetInvCount(); ++i) places.insert(serial.GetNameQuibbet(i));
        for (std::string_view name : Species::Names()) EXPECT_EQ(places.count(std::string(name)), 1u) << name;
    }
};

}  // namespace

TEST(SpawnOffsets, EachRangeReachesBothItsEndsAndNothingBeyond) {
    // A fixed seed makes the draws repeatable. With 20000 draws over at most 120 values, each
    // value is expected over 160 times, so one absent from the set is out of range rather than
    // unlucky.
    engine::Random::Seed(5);
    std::set<int> near, far;
    for (int i = 0; i < 20000; ++i) {
        near.insert(SpawnController::NearOffset());
        far.insert(SpawnController::FarOffset());
    }
    EXPECT_EQ(*near.begin(), -60);
    EXPECT_EQ(*near.rbegin(), 59);
    // The two ends are already known, so 120 distinct whole numbers between them leave no room for
    // a gap.
    EXPECT_EQ(near.size(), 120u);   // every value of -60..59
    EXPECT_EQ(far.size(), 60u);     // every value of 30..59 and -59..-30
    for (int v : far) EXPECT_TRUE((v >= 30 && v <= 59) || (v >= -59 && v <= -30)) << v;
    EXPECT_TRUE(far.count(30) && far.count(59) && far.count(-30) && far.count(-59));

    // Two draws in three come from the near square; the rest lie 30 or more away on both axes.
    int nearOnly = 0;
    for (int i = 0; i < 30000; ++i) {
        int dx = 0, dz = 0;
        SpawnController::DrawOffsets(dx, dz);
        ASSERT_GE(dx, -60);
        ASSERT_LE(dx, 59);
        // Counts draws with at least one axis nearer than 30, which only the near square can give.
        // Over 30000 draws the share strays by about 0.003, so the tolerance of 0.02 below does
        // not fail by chance.
        nearOnly += std::abs(dx) < 30 || std::abs(dz) < 30;
    }
    // P(a near draw has both |d| >= 30) = (60/120)^2 = 1/4, so 2/3 * 3/4 = 1/2 of all draws.
    EXPECT_NEAR(nearOnly / 30000.0, 0.5, 0.02);
}

TEST_F(Spawning, ThePlayersPositionIsTruncatedTowardZero) {
    Ground(60, 10);
    engine::SceneObject& player = AddPlayer({-3.7f, 70.0f, 2.9f});
    SpawnController& spawner = AddSpawner(player);
    ASSERT_TRUE(spawner.CandidateAt(0, 0).has_value());
    EXPECT_EQ(spawner.rand_vc, engine::Vector3(-3.0f, 100.0f, 2.0f));
    EXPECT_EQ(*spawner.CandidateAt(5, -5), (Vector3i{2, 60, -3}));
}

TEST_F(Spawning, ANewPlayerGetsTenCreaturesAndThreePacksOnHighGround) {
    Ground(55, 70);
    Fill({-70, 30, -70}, {-1, 48, 70});   // low ground under the high layer changes nothing
    engine::SceneObject& player = AddPlayer({0.5f, 56.0f, 0.5f});
    SpawnController& spawner = AddSpawner(player);
    Frames(1);
    spawner.FirstSpawn();
    Frames(1);
    const auto creatures = Creatures();
    ASSERT_EQ(creatures.size(), 10u);
    ASSERT_EQ(Packs().size(), 3u);
    std::set<std::string> names;
    for (AnimalAI* c : creatures) {
        names.insert(c->nameQuibbet);
        EXPECT_GT(c->transform().Position().y, 50.0f);
        EXPECT_EQ(c->sc.get(), &spawner);
        EXPECT_EQ(c->player.get(), &player.transform());
    }
    // Ten creatures with ten different names: no species is placed twice. The 62 left to spawn are
    // the 72 species less these ten.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(spawner.quibbet_in_world.size(), 10u);
    EXPECT_EQ(spawner.quibbet_may_to_spawn.size(), 62u);
    ExpectEachSpeciesInOnePlace(spawner);
}

TEST_F(Spawning, CreaturesStandOneAboveTheTopAndPacksJustAboveIt) {
    Ground(60, 70);
    engine::SceneObject& player = AddPlayer({0.0f, 61.0f, 0.0f});
    SpawnController& spawner = AddSpawner(player);
    // No frame runs between the spawn and the checks, since gravity would move the creatures off
    // their starting height of 60 + 1.
    spawner.FirstSpawn();
    for (engine::SceneObject* pack : Packs()) EXPECT_FLOAT_EQ(pack->transform().Position().y, 60.697f);
    // Placed this frame; they have not fallen yet.
    for (AnimalAI* c : Creatures()) EXPECT_FLOAT_EQ(c->transform().Position().y, 61.0f);
}

TEST_F(Spawning, AReturningPlayerGetsAsManyAsWereInTheWorldFromTheUncaught) {
    Ground(60, 70);
    // Catching the first 60 of 72 leaves 12 species, those with index 60 and up. Four go into the
    // world, as the saved count says, and 8 stay in the list that may spawn.
    std::vector<std::string_view> caught(Species::Names().begin(), Species::Names().begin() + 60);
    Catch(caught);
    CollectionSave::SetCountInWorld(4);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    const auto creatures = Creatures();
    ASSERT_EQ(creatures.size(), 4u);
    for (AnimalAI* c : creatures) EXPECT_GE(Species::GetZindleAtName(c->nameQuibbet), 60) << c->nameQuibbet;
    EXPECT_TRUE(Packs().empty());
    EXPECT_EQ(spawner.quibbet_may_to_spawn.size(), 8u);
    ExpectEachSpeciesInOnePlace(spawner);
}

TEST_F(Spawning, WithoutASavedCountTheFirstCreatureComesAfterTwentySeconds) {
    Ground(60, 70);
    Catch({"Charm"});
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    EXPECT_TRUE(Creatures().empty());
    // Stops just short of the 20 second wait, then steps over it: 19.9 + 0.2 = 20.1. Another 20
    // seconds make 40.1, past the second wait, so exactly one more creature has come.
    Seconds(19.9f);
    EXPECT_TRUE(Creatures().empty());
    Seconds(0.2f);
    EXPECT_EQ(Creatures().size(), 1u);
    Seconds(20.0f);
    EXPECT_EQ(Creatures().size(), 2u);
}

TEST_F(Spawning, OwningEverySpeciesStopsTheRoutineAtOnce) {
    Ground(60, 70);
    Catch(std::vector<std::string_view>(Species::Names().begin(), Species::Names().end()));
    // The saved count asks for five, but with nothing left to spawn it must not bring back a
    // species the player already owns.
    CollectionSave::SetCountInWorld(5);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    EXPECT_FALSE(spawner.hasRoutines());
    spawner.SpawnPoZakazu(1);
    // Only the request for 13 brings packs; the request for 1 before it adds none, hence two in
    // total. The 45 seconds that follow would cover two waits of the routine if it were still
    // running.
    spawner.SpawnPoZakazu(13);
    Seconds(45.0f);
    EXPECT_TRUE(Creatures().empty());
    EXPECT_EQ(Packs().size(), 2u);   // the reward's packs still come
}

TEST_F(Spawning, TheFindRewardBringsTwoPacksAndNoMoreThanMaySpawn) {
    Ground(60, 70);
    // 64 caught leaves 8 species, so a request for 13 is cut to 8. The second request finds none
    // left and adds no creature, yet its two packs still come.
    std::vector<std::string_view> caught(Species::Names().begin(), Species::Names().begin() + 64);
    Catch(caught);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    spawner.SpawnPoZakazu(13);
    EXPECT_EQ(Creatures().size(), 8u);
    EXPECT_EQ(Packs().size(), 2u);
    spawner.SpawnPoZakazu(13);
    EXPECT_EQ(Creatures().size(), 8u);
    EXPECT_EQ(Packs().size(), 4u);
}

TEST_F(Spawning, ADespawnedSpeciesMaySpawnAgainACaughtOneNever) {
    Ground(60, 70);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    // Both names are copied because the calls below change the list they are read from.
    const std::string gone = spawner.quibbet_in_world[0];
    const std::string caught = spawner.quibbet_in_world[1];
    spawner.DeleteFromWorld(gone);
    EXPECT_EQ(spawner.quibbet_may_to_spawn.back(), gone);
    // The catch is stored in the collection before the spawner hears of it; without this line the
    // species would be in none of the three places at the final check.
    Serial().Is_zindle_exist(caught);
    spawner.ThisQuibbetIsCatched(caught);
    EXPECT_EQ(std::count(spawner.quibbet_may_to_spawn.begin(), spawner.quibbet_may_to_spawn.end(), caught), 0);
    spawner.DeleteFromWorld(gone);   // not in the world any more: it must not be listed twice
    EXPECT_EQ(std::count(spawner.quibbet_may_to_spawn.begin(), spawner.quibbet_may_to_spawn.end(), gone), 1);
    ExpectEachSpeciesInOnePlace(spawner);
}

// Over a sea every column tops out at the water line: the first spawn must not hang the game, and
// what it could not place comes as soon as there is high ground.
TEST_F(Spawning, OverASeaPlacementsWaitWithoutFreezingTheFrame) {
    Ground(40, 70);
    engine::SceneObject& player = AddPlayer({0.0f, 45.0f, 0.0f});
    SpawnController& spawner = AddSpawner(player);
    spawner.FirstSpawn();
    Frames(30);
    EXPECT_TRUE(Creatures().empty());
    EXPECT_TRUE(Packs().empty());
    // Nothing is dropped while no column is high enough: the ten creatures and three packs stay
    // owed, and the later request for one raises the creatures to 11.
    EXPECT_EQ(spawner.pendingCreatures(), 10);
    EXPECT_EQ(spawner.pendingPacks(), 3);
    spawner.SpawnPoZakazu(1);
    EXPECT_EQ(spawner.pendingCreatures(), 11);
    Ground(52, 70);   // land rises
    Frames(2);
    EXPECT_EQ(Creatures().size(), 11u);
    EXPECT_EQ(Packs().size(), 3u);
    EXPECT_EQ(spawner.pendingCreatures(), 0);
    ExpectEachSpeciesInOnePlace(spawner);
}

TEST_F(Spawning, OnlyBuiltColumnsTakeCreatures) {
    Ground(60, 70);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    // Refuses every column with negative x. Draws that land there must be repeated rather than
    // lost, since all ten creatures are still expected, on the other side.
    spawner.columnBuilt = [](int x, int) { return x >= 0; };
    spawner.FirstSpawn();
    Frames(3);
    ASSERT_EQ(Creatures().size(), 10u);
    for (AnimalAI* c : Creatures()) EXPECT_GE(c->transform().Position().x, 0.0f);
    for (engine::SceneObject* p : Packs()) EXPECT_GE(p->transform().Position().x, 0.0f);
}

// When it is saved (pause, focus loss, leaving) is the game scene's autosave's: the count goes in
// the world's transaction (tests/scenes/WorldAutosaveTest.cpp). ZAPIS writes what is there now.
TEST_F(Spawning, ZapisSavesTheCountInTheWorld) {
    Ground(60, 70);
    SpawnController& spawner = AddSpawner(AddPlayer({0.0f, 61.0f, 0.0f}));
    spawner.FirstSpawn();
    // Spawning alone saves nothing; the count reaches the preferences only through ZAPIS.
    EXPECT_FALSE(prefs->HasKey("CountInWorld"));
    spawner.ZAPIS();
    EXPECT_EQ(prefs->GetInt("CountInWorld"), 10);
    spawner.DeleteFromWorld(spawner.quibbet_in_world[0]);
    // The list has moved up after the first removal, so index 0 now names another species and the
    // count falls by two, from 10 to 8.
    spawner.DeleteFromWorld(spawner.quibbet_in_world[0]);
    spawner.ZAPIS();
    EXPECT_EQ(prefs->GetInt("CountInWorld"), 8);
}
