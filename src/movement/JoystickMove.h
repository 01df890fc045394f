// Walks a flat, sprite-like figure with the movement stick: it faces the way it goes (its scale
// is mirrored to turn it) and its "Walk" animation runs while the stick is pushed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ParameterAnimator;

class JoystickMove : public engine::Component {
public:
    static constexpr float kSpeed = 4.0f;

    bool is_right = true;
    engine::Ref<ParameterAnimator> anim_player;

    void OnCreate() override;
    void OnFrame() override;
};
