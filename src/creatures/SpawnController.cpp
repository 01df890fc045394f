/*
 * Keeps a queue of creatures and ball packs owed to the world and places them as suitable cells
 * are drawn. Requests are appended to pending_ and tried at once; OnFrame goes on with the rest,
 * under one budget of draws per frame. A species name moves from quibbet_may_to_spawn to
 * quibbet_in_world only when its creature is created, then returns through DeleteFromWorld or
 * drops out through ThisQuibbetIsCatched. FirstSpawn fills the may-spawn list, so creature
 * requests made before it find no names and add nothing.
 */
#include "creatures/SpawnController.h"

#include <algorithm>
#include <cmath>

#include "creatures/AnimalAI.h"
#include "creatures/Serial.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "state/CollectionSave.h"
#include "voxel/Map.h"

using engine::Random;

SpawnController::SpawnController() {
    for (int i = 0; i < Species::kCount; ++i)
        All_zindle[static_cast<std::size_t>(i)] = std::string(Species::NameAt(i));
}

// The engine's integer draws leave out their upper bound: each range here is written one past its
// last value.
int SpawnController::NearOffset() { return Random::Range(-60, 60); }

// The first draw gives 0 or 1, so both bands are equally likely.
int SpawnController::FarOffset() { return Random::Range(0, 2) == 1 ? Random::Range(30, 60) : Random::Range(-59, -29); }

void SpawnController::DrawOffsets(int& dx, int& dz) {
    if (Random::Range(0, 3) != 0) {   // 1 or 2 of {0, 1, 2}: anywhere in the near square
        dx = NearOffset();
        dz = NearOffset();
        return;
    }
    dx = FarOffset();   // at least 30 away on both axes
    dz = FarOffset();
}

std::optional<Vector3i> SpawnController::DrawCandidate() {
    int dx = 0, dz = 0;
    DrawOffsets(dx, dz);
    return CandidateAt(dx, dz);
}

std::optional<Vector3i> SpawnController::CandidateAt(int dx, int dz) {
    const engine::Vector3 at = player ? player->transform().Position() : engine::Vector3(0.0f);
    // Truncated toward zero, as the game always has: -3.7 gives -3.
    const int x = dx + static_cast<int>(at.x);
    // A player at z = 12.8 with dz = -40 gives cell -28.
    const int z = dz + static_cast<int>(at.z);
    // Set before the tests below, so it holds the latest draw even when that one is rejected.
    rand_vc = engine::Vector3(static_cast<float>(x), 100.0f, static_cast<float>(z));
    if (!map) return std::nullopt;
    if (columnBuilt && !columnBuilt(x, z)) return std::nullopt;
    const int top = map->GetMaxY(x, z);
    // A top of 50 is refused and 51 is accepted.
    if (top <= kMinTop) return std::nullopt;
    return Vector3i{x, top, z};
}

void SpawnController::FirstSpawn() {
    Serial serial;
    int count = 0;
    // The saved number of creatures is used only once something has been caught; until then each
    // start gets the first batch and its packs.
    if (serial.GetCount_Catched() != 0) {
        count = CollectionSave::CountInWorld();
        quibbet_may_to_spawn = serial.CompareMassivs(std::span<const std::string>(All_zindle));
    } else {
        quibbet_may_to_spawn.assign(All_zindle.begin(), All_zindle.end());
        SpawnBalls(kFirstPacks);
        count = kFirstBatch;
    }
    // With 68 species caught only 4 names are left, so a saved 10 is cut to 4.
    count = std::min(count, static_cast<int>(quibbet_may_to_spawn.size()));
    Queue(Placement::Creature, count);
    PlacePending();
    StartRoutine(SpawnEvery20Seconds());
}

engine::Routine SpawnController::SpawnEvery20Seconds() {
    // If the last species is caught during the wait, one more request follows; it adds nothing,
    // because no species is free by then.
    while (Serial().GetCount_Catched() < static_cast<int>(ZINDLES.size())) {
        co_await engine::WaitSeconds{kEverySeconds};   // scaled time: stands still while paused
        SpawnPoZakazu(1);
    }
}

void SpawnController::SpawnPoZakazu(int count) {
    // This count doubles as a signal: the packs are added even if the creature request is then cut
    // to nothing.
    if (count == kFindReward) SpawnBalls(kRewardPacks);
    const int free = Species::kCount - Serial().GetCount_Catched();
    // Creatures already owed to the world have their names waiting in the may-spawn list too.
    const int available = static_cast<int>(quibbet_may_to_spawn.size()) - pendingCreatures();
    // With 60 caught, 5 in the world, 7 names in the list and 2 creatures pending, a request for
    // 13 becomes min(13, 12 - 2, 7 - 2) = 5.
    count = std::min({count, free - pendingCreatures(), available});
    if (count <= 0) return;
    Queue(Placement::Creature, count);
    PlacePending();
}

void SpawnController::SpawnBalls(int count) {
    if (count <= 0) return;
    Queue(Placement::Pack, count);
    PlacePending();
}

void SpawnController::DeleteFromWorld(std::string_view name) {
    const auto found = std::find(quibbet_in_world.begin(), quibbet_in_world.end(), name);
    // Only a name that was in the world goes back: a species is never in two places.
    if (found == quibbet_in_world.end()) return;
    quibbet_in_world.erase(found);
    quibbet_may_to_spawn.emplace_back(name);
}

// Unlike DeleteFromWorld, this does not put the name back in the may-spawn list, so the species is
// not placed again.
void SpawnController::ThisQuibbetIsCatched(std::string_view name) {
    const auto found = std::find(quibbet_in_world.begin(), quibbet_in_world.end(), name);
    if (found != quibbet_in_world.end()) quibbet_in_world.erase(found);
}

namespace {

bool OnColumn(const engine::SceneObject& object, int cx, int cz) {
    const engine::Vector3 at = object.transform().Position();
    // Rounding finds the cell and the shift divides by 16 rounding down, which keeps negative
    // cells right: -0.6 becomes cell -1 and column -1, where a plain division would give 0.
    return (static_cast<int>(std::lround(at.x)) >> 4) == cx && (static_cast<int>(std::lround(at.z)) >> 4) == cz;
}

}  // namespace

void SpawnController::LeaveColumn(int cx, int cz) {
    engine::Scene& scene = object().scene();
    // Creatures go through DestroyQuibbet because their names are listed in quibbet_in_world;
    // packs are in no list and are destroyed directly.
    for (AnimalAI* creature : scene.FindAll<AnimalAI>())
        if (creature->lT != lifeTime::catching && OnColumn(creature->object(), cx, cz)) creature->DestroyQuibbet();
    for (engine::SceneObject* pack : scene.FindAllTagged("BallsPack"))
        if (OnColumn(*pack, cx, cz)) scene.Destroy(*pack);
}

// Creatures still waiting in pending_ are not counted.
void SpawnController::ZAPIS() { CollectionSave::SetCountInWorld(static_cast<int>(quibbet_in_world.size())); }

void SpawnController::OnFrame() { PlacePending(); }

int SpawnController::pendingCreatures() const {
    return static_cast<int>(std::count(pending_.begin(), pending_.end(), Placement::Creature));
}

int SpawnController::pendingPacks() const {
    return static_cast<int>(std::count(pending_.begin(), pending_.end(), Placement::Pack));
}

void SpawnController::Queue(Placement what, int count) {
    for (int i = 0; i < count; ++i) pending_.push_back(what);
}

void SpawnController::PlacePending() {
    // Refilled once per frame number, so several requests in one frame and OnFrame itself share
    // the same 256 draws.
    if (attemptFrame_ != engine::Time::frameCount) {
        attemptFrame_ = engine::Time::frameCount;
        attemptsLeft_ = kAttemptsPerFrame;
    }
    while (!pending_.empty() && attemptsLeft_ > 0) {
        // Paid before the draw, so the loop ends even where every cell is refused.
        --attemptsLeft_;
        const std::optional<Vector3i> top = DrawCandidate();
        // The request stays at the front, and the next draw is for it again.
        if (!top) continue;
        const Placement what = pending_.front();
        // Taken off before placing, so a request that lacks a template is dropped and does not
        // block those behind it.
        pending_.pop_front();
        if (what == Placement::Pack) PlacePack(*top);
        else PlaceCreature(*top);
    }
}

void SpawnController::PlaceCreature(Vector3i top) {
    if (quibbet_may_to_spawn.empty()) return;
    // The species is chosen only now; a queued request holds no name.
    const std::size_t pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(quibbet_may_to_spawn.size())));
    const std::string name = quibbet_may_to_spawn[pick];
    const int index = Species::GetZindleAtName(name);
    const engine::Template* templ = index >= 0 ? &ZINDLES[static_cast<std::size_t>(index)] : nullptr;
    if (!templ || !*templ) {
        // One flag serves all species: after the first report, other missing templates pass
        // silently. The name stays in the may-spawn list, as the lists change only after a
        // creation.
        if (!missingTemplateReported_)
            engine::Debug::LogWarning("SpawnController: no creature template for ", name, "; nothing placed");
        missingTemplateReported_ = true;
        return;
    }
    const engine::Vector3 at(static_cast<float>(top.x), static_cast<float>(top.y) + kCreatureLift,
                             static_cast<float>(top.z));
    engine::SceneObject& creature = object().scene().Create(*templ, at, engine::Maths::Identity());
    if (AnimalAI* ai = creature.Get<AnimalAI>()) {
        ai->bag = bag;
        ai->player = player ? &player->transform() : nullptr;
        ai->sc = this;
    }
    quibbet_in_world.push_back(name);
    quibbet_may_to_spawn.erase(quibbet_may_to_spawn.begin() + static_cast<std::ptrdiff_t>(pick));
}

void SpawnController::PlacePack(Vector3i top) {
    // Without a pack template the request ends here, already off the queue.
    if (!balls_pack) return;
    const engine::Vector3 at(static_cast<float>(top.x), static_cast<float>(top.y) + kPackLift,
                             static_cast<float>(top.z));
    object().scene().Create(balls_pack, at, engine::Maths::Identity());
}
