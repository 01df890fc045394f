/*
 * Moves and turns a figure from the two stick axes once a frame and keeps its walk parameter in
 * step with them.
 */
#include "movement/JoystickMove.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "movement/ParameterAnimator.h"

using engine::Vector3;

void JoystickMove::OnCreate() {
    is_right = true;
    anim_player = Get<ParameterAnimator>();
}

void JoystickMove::OnFrame() {
    const float horizontal = engine::Input::Axis("Horizontal");
    const float vertical = engine::Input::Axis("Vertical");
    if (vertical == 0.0f && horizontal == 0.0f) {
        if (anim_player) anim_player->SetInteger("Walk", 0);
        return;
    }
    engine::Transform& t = transform();
    // A purely vertical push turns nothing, so the figure keeps the side it last faced. The flip
    // waits for a change of side, since negating the scale on each frame would make the figure
    // flicker.
    const bool turn = (horizontal > 0.0f && !is_right) || (horizontal < 0.0f && is_right);
    if (turn) {
        Vector3 scale = t.LocalScale();
        scale.x = -scale.x;
        t.SetLocalScale(scale);
        is_right = horizontal > 0.0f;
    }
    if (anim_player) anim_player->SetInteger("Walk", 1);
    t.Translate(Vector3(horizontal, vertical, 0.0f) * engine::Time::frameTime * kSpeed, engine::Space::Self);
}
