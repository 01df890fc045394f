// A panel of widgets that stands in the world: its widgets are laid out by their transforms in
// the panel's own units (the panel's scale turns units into blocks, a negative x mirrors it) and
// drawn where the main camera sees those points, sized by their distance. A widget behind the
// camera is not drawn, nor is any while no main camera looks (the map shows). Runs after every frame's movement, so the panel sits on its creature.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"

class WorldPanel : public engine::Component {
public:
    static constexpr float kNearestSize = 5.0f;   // blocks: nearer, the panel keeps this size

    void OnAfterFrame() override;

private:
    struct Authored {
        engine::Ref<engine::Widget> widget;
        engine::Vector2 size;
        float fontSize;
    };
    Authored& Remember(engine::Widget& widget);
    void Collect(engine::Transform& at);

    std::vector<Authored> authored_;
    std::vector<engine::Widget*> widgets_;
};
