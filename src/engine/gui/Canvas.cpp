#include "engine/gui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/gui/Widget.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<Canvas*>& Everyone() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The widgets the GUI pass draws for this canvas: on objects that are on, down to a nested canvas.
bool AnyTakesPressAt(const SceneObject& object, const Canvas& canvas, Vector2 topLeft) {
    if (!object.IsOn()) return false;
    const Canvas* own = object.Get<Canvas>();
    if (own && own != &canvas) return false;
    for (std::size_t c = 0; c < object.componentCount(); ++c) {
        const auto* widget = dynamic_cast<const Widget*>(&object.componentAt(c));
        if (widget && widget->enabled && widget->TakesPresses() && widget->screenRect().Contains(topLeft)) return true;
    }
    for (const Transform* child : object.transform().children())
        if (AnyTakesPressAt(child->object(), canvas, topLeft)) return true;
    return false;
}

}  // namespace

Canvas::Canvas() : InputLayer(LayerLevel::Controls) { Everyone().push_back(this); }

Canvas::~Canvas() { std::erase(Everyone(), this); }

const std::vector<Canvas*>& Canvas::all() { return Everyone(); }

// A phone held upright shows the reference turned: its long side along the screen's long side, so
// a portrait screen does not shrink every widget to fit 1280 reference pixels into its width.
float Canvas::scaleFactor() const { return ScaleFor(referenceWidth, referenceHeight); }

float Canvas::ScaleFor(float referenceWidth, float referenceHeight) {
    const bool turned = (Screen::height > Screen::width) != (referenceHeight > referenceWidth);
    const float across = turned ? referenceHeight : referenceWidth;
    const float down = turned ? referenceWidth : referenceHeight;
    const float sx = static_cast<float>(Screen::width) / std::max(across, 1.0f);
    const float sy = static_cast<float>(Screen::height) / std::max(down, 1.0f);
    return std::max(std::min(sx, sy), 0.01f);
}

bool Canvas::Covers(Vector2 pointer) const {
    return AnyTakesPressAt(object(), *this, {pointer.x, static_cast<float>(Screen::height) - pointer.y});
}

}  // namespace engine
