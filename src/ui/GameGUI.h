// The crosshair in the middle of the screen, what the block editor aims at: on while the game runs,
// off while it is paused, and off in the catching view, the bag and the block picker, where nothing
// is aimed at. The "+" itself is an outlined text of the HUD canvas, centred on the
// screen, so it lies under the pause and loading screens and reads on snow and sky alike.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class GameGUI : public engine::Component {
public:
    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

    engine::Ref<engine::Text> crosshair;
};
