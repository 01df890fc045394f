// Marks the pause screen as up: on while paused, off while the game runs. It draws nothing itself;
// the pause panel is a canvas the pause manager shows and hides.
#pragma once

#include "engine/core/Component.h"

class PauseGUI : public engine::Component {
public:
    void OnCreate() override;
};
