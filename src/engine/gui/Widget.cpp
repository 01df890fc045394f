/*
 * Finds a widget's canvas and its place on screen, computed with y upwards and flipped to a
 * top-left origin at the end.
 */
#include "engine/gui/Widget.h"

#include "engine/gui/Canvas.h"
#include "engine/render/Screen.h"

namespace engine {

Canvas* Widget::canvas() const { return object().GetInParent<Canvas>(); }

Rect Widget::screenRect() const {
    const Canvas* owner = canvas();
    const float scale = owner ? owner->scaleFactor() : 1.0f;
    const float w = size.x * scale;
    const float h = size.y * scale;
    const float anchorX = anchor.x * static_cast<float>(Screen::width) + position.x * scale;
    const float anchorY = anchor.y * static_cast<float>(Screen::height) + position.y * scale;
    const float left = anchorX - pivot.x * w;
    const float bottom = anchorY - pivot.y * h;
    // On a 1280 x 720 screen at scale 1 the default widget has left 520 and bottom 312, so its top
    // is 720 - 312 - 96 = 312.
    return {left, static_cast<float>(Screen::height) - bottom - h, w, h};
}

}  // namespace engine
