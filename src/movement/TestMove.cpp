/*
 * Moves a figure toward the object tagged "Player" every frame until the trigger hooks report that
 * object inside the volume. The hooks only set or clear out_trigger, and OnFrame acts on it. The
 * target point is refreshed only while walking, so turns made during a stop use the last stored
 * point.
 */
#include "movement/TestMove.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Collider.h"
#include "movement/ParameterAnimator.h"

void TestMove::OnCreate() {
    player = object().scene().FindTagged("Player");
    out_trigger = false;
    anima = Get<ParameterAnimator>();
}

void TestMove::OnFrame() {
    engine::Transform& t = transform();
    if (!out_trigger) {
        if (anima) anima->SetInteger("Chopper", 3);
        if (player) {
            const engine::Vector3 target = player->transform().Position();
            // Taking the figure's own height keeps both the walk and the turn level: a player at
            // (10, 7, 4) gives a figure at height 2 the target (10, 2, 4).
            player_targ = {target.x, t.Position().y, target.z};
        }
        t.SetPosition(engine::Maths::MoveTowards(t.Position(), player_targ, engine::Time::frameTime * kSpeed));
    } else if (anima) {
        anima->SetInteger("Chopper", 0);
    }
    // Standing on the target there is no direction to look in.
    if (engine::Time::frameCount % kTurnEveryFrames == 0 && t.Position() != player_targ) t.LookAt(player_targ);
}

void TestMove::OnVolumeStay(engine::Collider& other) { PlayerTriggerStay(other.object()); }

void TestMove::OnVolumeLeft(engine::Collider& other) { PlayerTriggerExit(other.object()); }

void TestMove::PlayerTriggerStay(const engine::SceneObject& other) {
    if (other.HasTag("Player")) out_trigger = true;
}

void TestMove::PlayerTriggerExit(const engine::SceneObject& other) {
    if (other.HasTag("Player")) out_trigger = false;
}
