// One layer of what the player presses on, as the input stack routes events to it. A screen that
// takes presses or keys is a layer: a canvas, the block picker's window, the on-screen controls,
// the world itself. A layer registers itself while it exists; whether it is shown right now, what
// part of the screen it covers and what Escape does on it are its own to say.
//
// Levels, bottom to top. A layer that is shown above the on-screen controls, or a modal one, wants
// the pointer free (visible, not held by the window) for its presses and swipes.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

enum class LayerLevel { World, Controls, Panel, Pause, Dialog, Advertisement };

const char* LevelName(LayerLevel level);

class InputLayer {
public:
    explicit InputLayer(LayerLevel level, bool modal = false);
    virtual ~InputLayer();
    InputLayer(const InputLayer&) = delete;
    InputLayer& operator=(const InputLayer&) = delete;

    LayerLevel level;
    bool modal;   // while shown it takes every press and key of the layers beneath it

    virtual bool LayerShown() const = 0;
    // Whether a press at this point (pixels from the bottom-left, as Input::pointer) lands on the
    // layer. The world's layer covers everything; a modal layer takes presses it does not cover.
    virtual bool Covers(Vector2 pointer) const { (void)pointer; return false; }
    // Whether Escape means something here (close, skip, pause), and doing it.
    virtual bool UsesEscape() const { return false; }
    virtual void Escape() {}
    // Among shown layers of one level, a modal one lies above the others, then the higher order;
    // equal orders, the later made.
    virtual int LayerOrder() const { return 0; }
};

}  // namespace engine
