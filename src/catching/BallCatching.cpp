/*
 * Runs a thrown ball from its activation to a miss, an escape or a capture. The same object is
 * used again for each throw: switching it on or off puts it back at start_pos, and enabl marks the
 * time between. SetTarget names the one creature it can catch, and CaptureRule decides what a hit
 * on it does.
 */
#include "catching/BallCatching.h"

#include "bag/Bag.h"
#include "catching/CaptureRule.h"
#include "catching/CatchingCam.h"
#include "config/GameSounds.h"
#include "creatures/AnimalAI.h"
#include "creatures/Serial.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void BallCatching::OnCreate() { rg = Get<engine::Rigidbody>(); }

void BallCatching::OnActivated() {
    // A capture leaves the body kinematic, so it has to be freed before the next throw.
    if (engine::Rigidbody* body = rg.get()) body->kinematic = false;
    transform().SetLocalPosition(start_pos);
    time_live = 0.0f;
    enabl = true;
}

void BallCatching::OnFrame() {
    if (!enabl) return;
    time_live += engine::Time::frameTime;
    // A ball that caught its creature stays with it until the capture takes both away.
    if (time_live > kLifeSeconds && !capturing_) object().SetOn(false);
}

void BallCatching::OnDeactivated() {
    if (engine::Rigidbody* body = rg.get()) body->Sleep();
    transform().SetLocalPosition(start_pos);
    enabl = false;
}

// The only place that clears capturing_; a ball used again after a capture needs this call, or it
// ignores hits and never times out.
void BallCatching::SetTarget(AnimalAI* bot) {
    aAiCheck = bot;
    capturing_ = false;
}

// Also ends the catch for the creature. The order of the three is fixed, and each may be null.
std::array<engine::SceneObject*, 3> BallCatching::GetStopGS() {
    engine::Transform* parent = transform().parent();
    engine::SceneObject* view = parent ? &parent->object() : nullptr;
    CatchingCam* cam = view ? view->Get<CatchingCam>() : nullptr;
    if (AnimalAI* bot = aAiCheck.get()) bot->StopCatching();
    return {view, cam ? cam->cam_destr.get() : nullptr, cam ? cam->ball_off_on.get() : nullptr};
}

void BallCatching::OnVolumeEntered(engine::Collider& other) {
    AnimalAI* bot = other.object().Get<AnimalAI>();
    // One capture counts once, however many volumes the ball enters afterwards.
    if (!bot || bot != aAiCheck.get() || capturing_ || !enabl) return;
    const std::string name = bot->nameQuibbet;
    const CaptureRule::Outcome outcome = CaptureRule::Decide(
        Serial().is_FirstTime(), bot->evolve, bot->superEvolve, [&name] { return !Serial().CatchThisGlimbo(name); });
    if (outcome == CaptureRule::Outcome::Nothing) return;
    GameSounds::Play(SoundEvent::BallHit, transform().Position());

    engine::Transform* parent = transform().parent();
    CatchingCam* cam = parent ? parent->object().Get<CatchingCam>() : nullptr;
    if (Bag* bag = cam ? cam->bag.get() : nullptr; bag && bag->sparcles)
        object().scene().Create(bag->sparcles, transform().Position(), engine::Maths::Identity());
    if (outcome == CaptureRule::Outcome::Escape) {
        GameSounds::Play(SoundEvent::Escape, transform().Position());
        // Switching off runs OnDeactivated, which puts the ball back for another throw.
        object().SetOn(false);
        return;
    }
    capturing_ = true;
    GameSounds::Play(SoundEvent::Capture, transform().Position());
    if (engine::Rigidbody* body = rg.get()) {   // it stays where it met the creature
        body->Sleep();
        body->kinematic = true;
    }
    bot->Catched(parent ? &parent->object() : nullptr, cam ? cam->cam_destr.get() : nullptr);
}
