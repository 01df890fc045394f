/*
 * Maps species names to indexes and back, and finds a species' stage and line of evolution. Two
 * constant tables carry it all: a name's position in kNames is its index, and kLines refers to
 * species by those indexes, so the two must change together. Name lookups use a hash table made
 * from kNames on first use.
 */
#include "creatures/Species.h"

#include <unordered_map>

namespace Species {

namespace {

// Inserting or reordering a name shifts the indexes after it and breaks the numbers in kLines. A
// list shorter than kCount would still compile, with empty names at its end.
constexpr std::array<std::string_view, kCount> kNames = {
    "Charm", "Bulb", "EvolveBulb", "Bee", "EvolveBee", "Olen", "Cherepaha", "Puck", "Dragon",
    "IceDragon", "Kaplya", "Duck", "EvolveOlen", "EvolveCherepaha", "EvolvePuck", "EvolveDragon",
    "EvolveIceDragon", "EvolveKaplya", "EvolveDuck", "Rat", "EvolveRat", "EvolveRabbit", "Mew",
    "EvolveMew", "Gengar", "Eve", "EvolveEve", "Bat", "EvolveBat", "EvolveCharm", "Rabbit",
    "EvolveGengar", "Bird", "EvolveBird", "Lisa", "EvolveLisa", "Mulchax", "EvolveMulchax", "NewRat",
    "EvolveNewRat", "Waterboy", "EvolveWaterboy", "BatSuperEvolve", "BirdSuperEvolve",
    "BulbSuperEvolve", "CharmSuperEvolve", "EveSuperEvolve", "MulchaxSuperEvolve", "MewSuperEvolve",
    "RatSuperEvolve", "WaterboySuperEvolve", "Horsea", "HorseaEvolve", "HorseaSuperEvolve",
    "Squirtfire", "SquirtfireEvolve", "SquirtfireSuperEvolve", "Treck", "TreckEvolve",
    "TreckSuperEvolve", "Dino", "DinoEvolve", "DinoSuperEvolve", "PsyDuck", "PsyDuckEvolve",
    "PsyDuckSuperEvolve", "Frog", "FrogEvolve", "FrogSuperEvolve", "Pin", "PinEvolve",
    "PinSuperEvolve",
};

// For example Charm is {0, 29, 45}: kNames holds Charm at 0, EvolveCharm at 29 and
// CharmSuperEvolve at 45.
constexpr std::array<Line, 28> kLines = {{
    {"Charm", {0, 29, 45}},      {"Bulb", {1, 2, 44}},        {"Bee", {3, 4, -1}},
    {"Olen", {5, 12, -1}},       {"Cherepaha", {6, 13, -1}},  {"Puck", {7, 14, -1}},
    {"Dragon", {8, 15, -1}},     {"IceDragon", {9, 16, -1}},  {"Kaplya", {10, 17, -1}},
    {"Duck", {11, 18, -1}},      {"Rat", {19, 20, 49}},       {"Rabbit", {30, 21, -1}},
    {"Mew", {22, 23, 48}},       {"Gengar", {24, 31, -1}},    {"Eve", {25, 26, 46}},
    {"Bat", {27, 28, 42}},       {"Bird", {32, 33, 43}},      {"Lisa", {34, 35, -1}},
    {"Mulchax", {36, 37, 47}},   {"NewRat", {38, 39, -1}},    {"Waterboy", {40, 41, 50}},
    {"Horsea", {51, 52, 53}},    {"Squirtfire", {54, 55, 56}}, {"Treck", {57, 58, 59}},
    {"Dino", {60, 61, 62}},      {"PsyDuck", {63, 64, 65}},   {"Frog", {66, 67, 68}},
    {"Pin", {69, 70, 71}},
}};

// Built on first use and kept for the whole run.
const std::unordered_map<std::string_view, int>& Lookup() {
    // The keys are views into the string literals behind kNames, which live as long as the
    // program.
    static const std::unordered_map<std::string_view, int> table = [] {
        std::unordered_map<std::string_view, int> made;
        made.reserve(kCount);
        for (int i = 0; i < kCount; ++i) made.emplace(kNames[static_cast<std::size_t>(i)], i);
        return made;
    }();
    return table;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

const std::array<std::string_view, kCount>& Names() { return kNames; }

std::string_view NameAt(int index) {
    return IsValidIndex(index) ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

int GetZindleAtName(std::string_view name) {
    const auto& table = Lookup();
    const auto found = table.find(name);
    return found == table.end() ? -1 : found->second;
}

// Making a string_view from a null pointer is undefined, so null is answered before the
// conversion.
int GetZindleAtName(const char* name) { return name ? GetZindleAtName(std::string_view(name)) : -1; }

bool IsValidIndex(int index) { return index >= 0 && index < kCount; }

int StageOf(bool evolve, bool superEvolve) {
    if (!evolve) return 0;
    return superEvolve ? 2 : 1;
}

std::optional<std::string> OddsLabel(bool evolve, bool superEvolve) {
    // StageOf gives 0 for this pair, so the switch would otherwise answer 75%.
    if (!evolve && superEvolve) return std::nullopt;
    switch (StageOf(evolve, superEvolve)) {
        case 2: return "Chance to catch: 25%";
        case 1: return "Chance to catch: 50%";
        default: return "Chance to catch: 75%";
    }
}

int StageOfName(std::string_view name) {
    // The longer suffix is tested first: BatSuperEvolve also ends in Evolve and would otherwise
    // come out as stage 1.
    if (EndsWith(name, "SuperEvolve")) return 2;
    if (name.starts_with("Evolve") || EndsWith(name, "Evolve")) return 1;
    return 0;
}

const std::array<Line, 28>& Lines() { return kLines; }

// The index >= 0 test keeps -1 from matching the filler for missing stages; without it LineOf(-1)
// would answer 2, the Bee line.
int LineOf(int index) {
    for (std::size_t l = 0; l < kLines.size(); ++l)
        for (int stage : kLines[l].stages)
            if (stage == index && index >= 0) return static_cast<int>(l);
    return -1;
}

}  // namespace Species
