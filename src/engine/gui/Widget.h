// The base of canvas widgets: where the widget sits on the screen. `anchor` is a point of the
// screen (0..1 from the bottom-left), `pivot` the point of the widget (0..1) placed there, shifted
// by `position` reference pixels; `size` is in reference pixels. Drawing is done by the GUI pass.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;

class Widget : public Component {
public:
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{240.0f, 96.0f};   // a finger-sized button on a phone
    Color color = Color::white();

    Canvas* canvas() const;   // the nearest canvas up the parents; nothing outside any canvas
    // The rectangle in screen pixels, origin at the top-left (as the immediate-mode calls use).
    Rect screenRect() const;
    void SetSize(Vector2 referencePixels) { size = referencePixels; }
    // Whether a press on it is its own (buttons, dropdowns, sliders): the layers under its canvas
    // never see it.
    virtual bool TakesPresses() const { return false; }
};

}  // namespace engine
