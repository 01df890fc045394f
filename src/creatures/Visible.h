// Whether any camera sees the object: on the object whose mesh drawer stands for the creature's
// body, it hears the engine's shown and hidden notices.
#pragma once

#include "engine/core/Component.h"

class Visible : public engine::Component {
public:
    bool visible = false;

    void OnShown() override { visible = true; }
    void OnHidden() override { visible = false; }
};
