// Another way into the game: a toggle and a start control that keeps the toggle as "Shadow"
// (1 on, 0 off) before it loads the game scene. On at creation.
#pragma once

#include "engine/core/Component.h"

class MenuTest : public engine::Component {
public:
    bool toogle_ = true;

    void OnCreate() override { toogle_ = true; }
    void OnStart() { toogle_ = !toogle_; }
    void On_load();
};
