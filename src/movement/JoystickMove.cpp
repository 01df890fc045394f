#include "movement/JoystickMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "movement/ParameterAnimator.h"

using engine::Vector3;

void JoystickMove::Awake() {
    is_right = true;
    anim_player = GetComponent<ParameterAnimator>();
}

void JoystickMove::Update() {
    const float horizontal = engine::Input::GetAxis("Horizontal");
    const float vertical = engine::Input::GetAxis("Vertical");
    if (vertical == 0.0f && horizontal == 0.0f) {
        if (anim_player) anim_player->SetInteger("Walk", 0);
        return;
    }
    engine::Transform& t = transform();
    const bool turn = (horizontal > 0.0f && !is_right) || (horizontal < 0.0f && is_right);
    if (turn) {
        Vector3 scale = t.localScale();
        scale.x = -scale.x;
        t.SetLocalScale(scale);
        is_right = horizontal > 0.0f;
    }
    if (anim_player) anim_player->SetInteger("Walk", 1);
    t.Translate(Vector3(horizontal, vertical, 0.0f) * engine::Time::deltaTime * kSpeed, engine::Space::Self);
}
