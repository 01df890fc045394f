/*
 * Runs SpigSpawn over flat ground and checks where it places creatures, which slot a replacement
 * takes and how levels are drawn. Each test lays the ground, adds the player and then the spawner,
 * whose factories make objects named after their slot, so a placement can be counted by name. The
 * tests set the spawner's public fields before a call and read the outcome from those fields, the
 * return value and the scene.
 */
#include "CreatureWorld.h"

#include <set>

#include "creatures/SpigSpawn.h"
#include "engine/core/Debug.h"

namespace {

class OlderSpawner : public CreatureWorld {
protected:
    SpigSpawn& AddSpig() {
        SpigSpawn& spig = scene().CreateObject("spig").Add<SpigSpawn>();
        // Each factory copies i; held by reference it would dangle once the loop ends.
        for (int i = 0; i < SpigSpawn::kSlots; ++i)
            spig.quibbets[static_cast<std::size_t>(i)] = [i](engine::Scene& s) -> engine::SceneObject& {
                return s.CreateObject("slot " + std::to_string(i));
            };
        return spig;
    }
    int Placed(int slot) {
        const std::vector<std::string> names = Names();
        // Whole names are compared, so slot 1 does not also count slots 10 to 13.
        return static_cast<int>(std::count(names.begin(), names.end(), "slot " + std::to_string(slot)));
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < scene().objectCount(); ++i) names.push_back(scene().objectAt(i).name);
        return names;
    }
};

}  // namespace

TEST_F(OlderSpawner, FindsThePlayerAndTheMapAndPlacesABatchOnHighGround) {
    Ground(60, 90);
    AddPlayer({0.0f, 61.0f, 0.0f});
    SpigSpawn& spig = AddSpig();
    EXPECT_EQ(spig.map.get(), map);
    ASSERT_NE(spig.player.get(), nullptr);
    spig.rand_pos_massiv = 4;
    EXPECT_EQ(spig.Animal_spawn(), 10);
    EXPECT_EQ(Placed(4), 10);
    for (std::size_t i = 0; i < scene().objectCount(); ++i) {
        engine::SceneObject& o = scene().objectAt(i);
        if (o.name != "slot 4") continue;
        EXPECT_FLOAT_EQ(o.transform().Position().y, 60.5f);
        EXPECT_GE(o.transform().Position().x, -60.0f);
        EXPECT_LE(o.transform().Position().x, 80.0f);
    }
}

TEST_F(OlderSpawner, AReplacementComesFromTheFirstFreeSlotOfItsHalf) {
    Ground(60, 90);
    AddPlayer({0.0f, 61.0f, 0.0f});
    SpigSpawn& spig = AddSpig();
    struct Case { int median; std::vector<int> used; const char* gone; int slot; };
    // The halves are slots 0 to 6 and 7 to 13. Median 2 with 0 and 1 used gives slot 2; median 5
    // with 7 used gives slot 8.
    for (const Case& c : {Case{2, {0, 1}, "Olen", 2}, Case{5, {7}, "Puck", 8}, Case{6, {7, 8, 9, 10, 11, 12, 13}, "Dragon", -2}}) {
        SCOPED_TRACE(c.median);
        spig.is_zindle_exist.fill(false);
        for (int u : c.used) spig.is_zindle_exist[static_cast<std::size_t>(u)] = true;
        spig.is_zindle_exist[static_cast<std::size_t>(SpigSpawn::GetIndexOfMassiv(c.gone))] = true;
        spig.mediana_urovnei = c.median;
        EXPECT_TRUE(spig.Im_Destroy(c.gone));
        if (c.slot >= 0) {
            EXPECT_EQ(spig.rand_pos_massiv, c.slot);
        } else {   // the upper half is full: a random free slot of all 14
            EXPECT_LT(spig.rand_pos_massiv, 7);
        }
        EXPECT_TRUE(spig.is_zindle_exist[static_cast<std::size_t>(spig.rand_pos_massiv)]);
        EXPECT_FALSE(spig.is_zindle_exist[static_cast<std::size_t>(SpigSpawn::GetIndexOfMassiv(c.gone))]);
    }
}

TEST_F(OlderSpawner, WithEverySlotInUseNothingIsPlacedAndTheGoneSlotIsFreed) {
    Ground(60, 90);
    AddPlayer({0.0f, 61.0f, 0.0f});
    SpigSpawn& spig = AddSpig();
    spig.is_zindle_exist.fill(true);
    const std::size_t before = scene().objectCount();
    // This call frees slot 11 itself, yet the replacement must not take it: the slot is open only
    // to later calls.
    EXPECT_FALSE(spig.Im_Destroy("EvolveUtka"));
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_FALSE(spig.is_zindle_exist[11]);
}

TEST_F(OlderSpawner, TheLevelDrawSpansMinusHalfToHalfLessOne) {
    Ground(60, 90);
    AddPlayer({0.0f, 61.0f, 0.0f});
    SpigSpawn& spig = AddSpig();
    spig.mediana_urovnei = 9;   // halves of 4: levels 5..12
    // The set is sorted, so its ends are the lowest level drawn, 9 - 4 = 5, and the highest, 9 + 4
    // - 1 = 12.
    std::set<int> levels;
    for (int i = 0; i < 400; ++i) {
        // A replacement marks its slot as used, so without this the marks of earlier rounds would
        // pile up.
        spig.is_zindle_exist.fill(false);
        spig.Im_Destroy("Olen");
        levels.insert(spig.set_this_level);
    }
    EXPECT_EQ(*levels.begin(), 5);
    EXPECT_EQ(*levels.rbegin(), 12);
}

TEST_F(OlderSpawner, LowLandAllRoundGivesUpInsteadOfDrawingForever) {
    Ground(45, 90);
    AddPlayer({0.0f, 46.0f, 0.0f});
    SpigSpawn& spig = AddSpig();
    // Made before the calls below, so that their warnings are caught.
    engine::Debug::Capture log;
    EXPECT_EQ(spig.Animal_spawn(), 0);
    EXPECT_FALSE(spig.FindPlace().has_value());
    EXPECT_FALSE(log.warnings().empty());
}
