#include "movement/TestMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "movement/ParameterAnimator.h"

void TestMove::Awake() {
    player = gameObject().scene().FindWithTag("Player");
    out_trigger = false;
    anima = GetComponent<ParameterAnimator>();
}

void TestMove::Update() {
    engine::Transform& t = transform();
    if (!out_trigger) {
        if (anima) anima->SetInteger("Chopper", 3);
        if (player) {
            const engine::Vector3 target = player->transform().position();
            player_targ = {target.x, t.position().y, target.z};
        }
        t.SetPosition(engine::Mathf::MoveTowards(t.position(), player_targ, engine::Time::deltaTime * kSpeed));
    } else if (anima) {
        anima->SetInteger("Chopper", 0);
    }
    // Standing on the target there is no direction to look in.
    if (engine::Time::frameCount % kTurnEveryFrames == 0 && t.position() != player_targ) t.LookAt(player_targ);
}

void TestMove::PlayerTriggerStay(const engine::GameObject& other) {
    if (other.CompareTag("Player")) out_trigger = true;
}

void TestMove::PlayerTriggerExit(const engine::GameObject& other) {
    if (other.CompareTag("Player")) out_trigger = false;
}
