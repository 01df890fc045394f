/*
 * Gives PageTest one action that stages a catch and a set of numbers for the test to read back.
 * The action takes a species from SpeciesToCatch, then PutCreatureAhead tries spots in a fan
 * around the view and asks OpenGround about each. At the first good spot it creates the creature,
 * wires it to the bag, player and spawner, and turns the player to it. With no species or no open
 * spot it leaves the scene as it was.
 */
#include "scenes/BrowserTestHooks.h"

#include <cmath>

#include "bag/Bag.h"
#include "catching/PlayerAI.h"
#include "content/CreatureModel.h"
#include "content/CreatureTemplates.h"
#include "creatures/AnimalAI.h"
#include "creatures/Serial.h"
#include "creatures/SpawnController.h"
#include "creatures/Species.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/math/Maths.h"
#include "engine/platform/PageTest.h"
#include "movement/MouseLook.h"
#include "state/CollectionSave.h"
#include "state/SceneState.h"
#include "voxel/Map.h"

namespace {

// A first-stage species not caught yet, tall enough for its catching view to see it whole.
int SpeciesToCatch() {
    // The lowest index that passes all three tests wins, so the same collection gives the same
    // species. The -1 after the loop makes PutCreatureAhead return before it touches the scene.
    Serial serial;
    for (int i = 0; i < Species::kCount; ++i) {
        const std::string name(Species::NameAt(i));
        if (Species::StageOfName(name) == 0 && CreatureModel::Of(i)->WorldHeight() > 0.8f && serial.CatchThisGlimbo(name))
            return i;
    }
    return -1;
}

bool Air(const Map& map, int x, int y, int z) { return !map.GetBlock(x, y, z).IsSolid(); }   // a flower does not hide it

// A cell of open ground near the player's level with air all around it and on the way from the
// player: the catching viewpoint, between the two, then sees the creature whole.
bool OpenGround(const Map& map, engine::Vector3 feet, int x, int z) {
    // ground + 1 is the first cell above the column's top block. With feet.y at 5, a ground of 5
    // gives a difference of 1 and passes, while 6 gives 2 and is refused.
    const int ground = map.GetMaxY(x, z);
    if (ground <= 0 || std::abs(static_cast<float>(ground + 1) - feet.y) > 1.5f) return false;
    // Three by three columns, three cells high: 27 cells must be free, so the creature has room on
    // each side and above.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            for (int y = ground + 1; y <= ground + 3; ++y)
                if (!Air(map, x + dx, y, z + dz)) return false;
    // Samples a quarter, half and three quarters of the way. From feet.x 10.2 to x 14 these are
    // 11.15, 12.1 and 13.05, so columns 11, 12 and 13. Heights are counted from the target's
    // ground, not from each column's own.
    for (float t = 0.25f; t < 1.0f; t += 0.25f) {
        const int mx = engine::Maths::RoundToInt(feet.x + (static_cast<float>(x) - feet.x) * t);
        const int mz = engine::Maths::RoundToInt(feet.z + (static_cast<float>(z) - feet.z) * t);
        for (int y = ground + 1; y <= ground + 3; ++y)
            if (!Air(map, mx, y, mz)) return false;
    }
    return true;
}

void PutCreatureAhead(engine::SceneObject& player, engine::SceneObject& eye, Map& map, Bag& bag, SpawnController& spawner) {
    const int species = SpeciesToCatch();
    if (species < 0) return;
    const engine::Vector3 feet = player.transform().Position();
    const engine::Vector3 view = eye.transform().forward();
    // Yaw 0 looks along +z, which is why x comes first here and the sine gives x below. The view's
    // pitch is dropped, so kAhead is measured along the ground even when the player looks up or
    // down.
    const float viewYaw = std::atan2(view.x, view.z) * engine::Maths::Rad2Deg;
    // Straight ahead comes first, then 15 degrees to either side, then 30, up to directly behind:
    // the creature lands as near the current view as the ground allows.
    for (int turn = 0; turn <= 180; turn += 15) {
        for (const float side : {1.0f, -1.0f}) {
            const float yaw = viewYaw + side * static_cast<float>(turn);
            const engine::Vector3 ahead(std::sin(yaw * engine::Maths::Deg2Rad), 0.0f, std::cos(yaw * engine::Maths::Deg2Rad));
            const engine::Vector3 spot = feet + ahead * BrowserTestHooks::kAhead;
            const int x = engine::Maths::RoundToInt(spot.x), z = engine::Maths::RoundToInt(spot.z);
            if (!OpenGround(map, feet, x, z)) continue;
            const engine::Vector3 at(static_cast<float>(x), static_cast<float>(map.GetMaxY(x, z)) + SpawnController::kCreatureLift,
                                     static_cast<float>(z));
            engine::SceneObject& made = player.scene().Create(CreatureTemplates::Wild(species), at,
                                                              engine::Maths::Euler(0.0f, yaw + 180.0f, 0.0f));
            // These three belong to the running scene, so they are set on the created creature and
            // not in its template.
            if (AnimalAI* ai = made.Get<AnimalAI>()) {
                ai->bag = &bag;
                ai->player = &player.transform();
                ai->sc = &spawner;
            }
            // The player turns to it, looking a little down, so that it is on the screen.
            if (MouseLook* body = player.Get<MouseLook>()) body->angles.y = yaw;
            // Yaw is set on the player's MouseLook and pitch on the eye's, each on its own axis.
            if (MouseLook* head = eye.Get<MouseLook>()) head->angles.x = 15.0f;
            return;
        }
    }
}

}  // namespace

void BrowserTestHooks::Register(engine::SceneObject& player, engine::SceneObject& eye, Map& map, Bag& bag,
                                SpawnController& spawner) {
    // The callbacks run long after this call has returned, so they capture Refs by value instead
    // of the reference parameters, and those that use a Ref test it first.
    engine::Ref<engine::SceneObject> who = player, view = eye;
    engine::Ref<Map> world = map;
    engine::Ref<Bag> owner = bag;
    engine::Ref<SpawnController> spawns = spawner;
    engine::PageTest::AddAction("creature ahead", [who, view, world, owner, spawns] {
        if (who && view && world && owner && spawns) PutCreatureAhead(*who, *view, *world, *owner, *spawns);
    });
    engine::PageTest::AddFact("catching", [] { return SceneState::current.catchIsGoing ? 1 : 0; });
    engine::PageTest::AddFact("arrived", [who] {
        const PlayerAI* flow = who ? who->Get<PlayerAI>() : nullptr;
        return flow && flow->Arrived() ? 1 : 0;
    });
    engine::PageTest::AddFact("caught", [] { return CollectionSave::Count(); });
    engine::PageTest::AddFact("bagSlots", [owner] { return owner ? owner->SlotsShown() : 0; });
    engine::PageTest::AddFact("bagOpen", [owner] { return owner && owner->IsOpen() ? 1 : 0; });
    engine::PageTest::AddFact("mapOpen", [] { return SceneState::current.map_is_open ? 1 : 0; });
    engine::PageTest::AddFact("handMoving", [] { return SceneState::current.anim_map ? 1 : 0; });   // raising or lowering the map
}
