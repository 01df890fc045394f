/*
 * Trigger handlers that turn a touched pickup into balls in the bag, and a timed routine that
 * removes its own object. SetBalls takes a change, not a total: 3 or 5 here, -1 for a throw.
 */
#include "catching/BallPickups.h"

#include "bag/Bag.h"
#include "config/GameSounds.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

void ColliderBalls::OnVolumeEntered(engine::Collider& other) {
    engine::SceneObject& pack = other.object();
    // A pack already marked destroyed can't pay a second time.
    if (!pack.HasTag(kPackTag) || pack.destroyed()) return;
    if (Bag* b = bag.get()) b->SetBalls(kPerPack);
    GameSounds::Play(SoundEvent::BallPack, pack.transform().Position());
    Destroy(pack);
}

void Balls::OnVolumeEntered(engine::Collider& other) {
    if (!other.object().HasTag(kHandTag) || object().destroyed()) return;
    if (Bag* bag = object().scene().FindFirst<Bag>()) bag->SetBalls(kPerPickup);
    GameSounds::Play(SoundEvent::BallPack, transform().Position());
    Destroy(object());
}

void BallsLiving::OnCreate() { StartRoutine(Life()); }

engine::Routine BallsLiving::Life() {
    co_await engine::WaitSeconds{kLifeSeconds};
    Destroy(object());
}
