/*
 * Places creatures on high ground around the player, either ten from one chosen slot or a single
 * replacement for one that is gone. Both ways take their spot from FindPlace, which draws random
 * columns and asks the map for their height. Replacement also keeps the table of slots in use and
 * leaves its chosen slot in rand_pos_massiv, the slot the batch reads.
 */
#include "creatures/SpigSpawn.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/math/Maths.h"
#include "movement/CharacterCollider.h"
#include "voxel/Map.h"

using engine::Random;

namespace {

// Slots 0 to 6 hold the base names and 7 to 13 the Evolve ones, the split Im_Destroy picks by. The
// halves are not in the same order: Olen is 5 but EvolveOlen is 7.
constexpr std::pair<std::string_view, int> kSlotNames[] = {
    {"Cherepaha", 0},   {"Dragon", 1},        {"Utka", 2},         {"IceDragon", 3},
    {"Kaplya", 4},      {"Olen", 5},          {"Puck", 6},         {"EvolveOlen", 7},
    {"EvolveDragon", 8}, {"EvolveKaplya", 9}, {"EvolvePuck", 10},  {"EvolveUtka", 11},
    {"EvolveCherepaha", 12}, {"EvolveIceDragon", 13},
};

}  // namespace

// Only unset references are looked up, so ones assigned beforehand stay.
void SpigSpawn::OnCreate() {
    if (!map) map = CharacterCollider::FindSceneMap(object().scene());
    if (!player) player = object().scene().FindTagged("Player");
}

int SpigSpawn::GetIndexOfMassiv(std::string_view tag) {
    for (const auto& [name, slot] : kSlotNames)
        if (name == tag) return slot;
    return 0;
}

int SpigSpawn::GetIndexOfMassiv(const char* tag) { return tag ? GetIndexOfMassiv(std::string_view(tag)) : 0; }

// Without a player the draws centre on the world's origin. A column whose top is 51 passes and
// gives y = 51.5; one at 50 is refused.
std::optional<engine::Vector3> SpigSpawn::FindPlace() {
    if (!map) return std::nullopt;
    const engine::Vector3 at = player ? player->transform().Position() : engine::Vector3(0.0f);
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        const float x = at.x + Random::Range(-60.0f, 80.0f);
        const float z = at.z + Random::Range(-80.0f, 80.0f);
        rand_vc = engine::Vector3(x, 100.0f, z);
        const int top = map->GetMaxY(static_cast<int>(x), static_cast<int>(z));
        if (top > 50) return engine::Vector3(x, static_cast<float>(top) + 0.5f, z);
    }
    engine::Debug::LogWarning("SpigSpawn: no high ground near the player; nothing placed");
    return std::nullopt;
}

int SpigSpawn::Animal_spawn() {
    if (rand_pos_massiv < 0 || rand_pos_massiv >= kSlots) return 0;
    const engine::Template& templ = quibbets[static_cast<std::size_t>(rand_pos_massiv)];
    if (!templ) return 0;
    int placed = 0;
    for (int i = 0; i < kBatch; ++i) {
        const std::optional<engine::Vector3> place = FindPlace();
        // A failed search has already spent all its draws, so the rest of the batch is dropped
        // rather than searched for again.
        if (!place) break;
        object().scene().Create(templ, *place, engine::Maths::Identity());
        ++placed;
    }
    return placed;
}

bool SpigSpawn::Im_Destroy(std::string_view tag) {
    // A median above 4 looks through slots 7 to 13, otherwise 0 to 6, and takes the lowest free
    // one. Only when that half is full does a random draw over all 14 follow.
    const int first = mediana_urovnei > 4 ? 7 : 0;
    int slot = -1;
    for (int s = first; s < first + 7 && slot < 0; ++s)
        if (!is_zindle_exist[static_cast<std::size_t>(s)]) slot = s;
    if (slot < 0) {
        bool anyFree = false;
        for (bool used : is_zindle_exist) anyFree = anyFree || !used;
        // With every slot in use no draw could ever find one: place nothing.
        if (anyFree)
            do slot = Random::Range(0, kSlots);
            while (is_zindle_exist[static_cast<std::size_t>(slot)]);
    }
    bool placed = false;
    if (slot >= 0) {
        is_zindle_exist[static_cast<std::size_t>(slot)] = true;
        rand_pos_massiv = slot;
        const engine::Template& templ = quibbets[static_cast<std::size_t>(slot)];
        if (const std::optional<engine::Vector3> place = FindPlace(); place && templ) {
            object().scene().Create(templ, *place, engine::Maths::Identity());
            placed = true;
        }
        const int half = mediana_urovnei / 2;   // toward zero
        // With a median of 7, half is 3 and the level falls between 4 and 9.
        set_this_level = mediana_urovnei + Random::Range(-half, half);   // -half .. half - 1
    }
    // Freed only after the choice above, so the slot being given up is not picked as its own
    // replacement if it was marked in use.
    is_zindle_exist[static_cast<std::size_t>(GetIndexOfMassiv(tag))] = false;
    return placed;
}
