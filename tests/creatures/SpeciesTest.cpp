/*
 * Pins the species tables through their static functions, with no scene or store involved. Names
 * are checked against their indexes, the evolution lines against the names, and the stage flags
 * against the odds text. The two lookups answer a miss differently: Species gives -1, while
 * SpigSpawn gives 0, which is also a real slot.
 */
#include "creatures/Species.h"
#include "creatures/SpigSpawn.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(Species, LooksUpNamesExactlyAndNothingElse) {
    struct Case { const char* name; int index; };
    // Only the first element has to name Case, since the type of the list is deduced from it. The
    // misses show that neither case nor a trailing space is forgiven.
    for (auto [name, index] : {Case{"Charm", 0}, {"EvolveBulb", 2}, {"Duck", 11}, {"EvolveCharm", 29},
                               {"Rabbit", 30}, {"RatSuperEvolve", 49}, {"Horsea", 51}, {"PinSuperEvolve", 71},
                               {"charm", -1}, {"CHARM", -1}, {"Utka", -1}, {"EvolveUtka", -1}, {"", -1},
                               {"Charm ", -1}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Species::GetZindleAtName(name), index);
    }
    // The cast selects the form for C strings. A string_view must not be built from a null
    // pointer, so null has to be caught before that.
    EXPECT_EQ(Species::GetZindleAtName(static_cast<const char*>(nullptr)), -1);
}

TEST(Species, TheListHas72DistinctNamesWhoseIndexIsTheirPlace) {
    std::set<std::string_view> seen;
    for (int i = 0; i < Species::kCount; ++i) {
        const std::string_view name = Species::NameAt(i);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(Species::GetZindleAtName(name), i);
    }
    EXPECT_TRUE(Species::NameAt(-1).empty());
    EXPECT_TRUE(Species::NameAt(72).empty());
}

TEST(Species, LinesCoverEverySpeciesOnceAtTheStageItsNameGives) {
    std::set<int> covered;
    int threeStages = 0;
    for (const Species::Line& line : Species::Lines()) {
        SCOPED_TRACE(std::string(line.base));
        EXPECT_EQ(Species::NameAt(line.stages[0]), line.base);
        for (int stage = 0; stage < 3; ++stage) {
            const int index = line.stages[static_cast<std::size_t>(stage)];
            // A negative index marks a stage the line does not have.
            if (index < 0) continue;
            EXPECT_TRUE(covered.insert(index).second) << index;
            EXPECT_EQ(Species::StageOfName(Species::NameAt(index)), stage) << Species::NameAt(index);
            // Later stages carry the base name inside their own, as EvolveBulb does Bulb.
            EXPECT_NE(Species::NameAt(index).find(line.base), std::string_view::npos);
        }
        threeStages += line.stages[2] >= 0;
    }
    // Together with the insert check above, 72 covered indexes mean that no species is missing and
    // none is in two lines.
    EXPECT_EQ(covered.size(), 72u);
    EXPECT_EQ(threeStages, 16);
}

TEST(Species, StageFlagsGiveTheIconAndTheOddsText) {
    struct Case { bool evolve, superEvolve; int stage; const char* label; };
    // The last case sets superEvolve without evolve: it falls back to stage 0 but gets no text at
    // all, which the null label stands for.
    for (auto [evolve, superEvolve, stage, label] :
         {Case{false, false, 0, "Chance to catch: 75%"}, {true, false, 1, "Chance to catch: 50%"},
          {true, true, 2, "Chance to catch: 25%"}, {false, true, 0, nullptr}}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(Species::StageOf(evolve, superEvolve), stage);
        const auto text = Species::OddsLabel(evolve, superEvolve);
        if (label) EXPECT_EQ(text, label);
        else EXPECT_FALSE(text.has_value());
    }
}

TEST(SpigSpawn, SlotsOfTheOlderListNameTheDuckLineUtka) {
    struct Case { const char* name; int slot; };
    // Slot 0 is both Cherepaha and the answer for an unknown name, so the result alone cannot tell
    // them apart. Duck gets 0 because this list knows only Utka.
    for (auto [name, slot] : {Case{"Cherepaha", 0}, {"Dragon", 1}, {"Utka", 2}, {"IceDragon", 3}, {"Kaplya", 4},
                              {"Olen", 5}, {"Puck", 6}, {"EvolveOlen", 7}, {"EvolveDragon", 8},
                              {"EvolveKaplya", 9}, {"EvolvePuck", 10}, {"EvolveUtka", 11},
                              {"EvolveCherepaha", 12}, {"EvolveIceDragon", 13}, {"Duck", 0}, {"EvolveDuck", 0},
                              {"olen", 0}, {"", 0}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SpigSpawn::GetIndexOfMassiv(name), slot);
    }
    EXPECT_EQ(SpigSpawn::GetIndexOfMassiv(static_cast<const char*>(nullptr)), 0);
}
