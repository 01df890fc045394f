#include "creatures/WorldPanel.h"

#include <cmath>

#include "engine/gui/Canvas.h"
#include "engine/gui/GUI.h"
#include "engine/gui/Text.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

WorldPanel::Authored& WorldPanel::Remember(engine::Widget& widget) {
    for (Authored& known : authored_)
        if (known.widget.get() == &widget) return known;
    const auto* text = dynamic_cast<const engine::Text*>(&widget);
    authored_.push_back({&widget, widget.size, text ? text->fontSize : 0.0f});
    return authored_.back();
}

void WorldPanel::Collect(engine::Transform& at) {
    if (!at.object().IsOn()) return;
    for (engine::Widget* widget : at.object().GetAll<engine::Widget>()) widgets_.push_back(widget);
    for (engine::Transform* child : at.children()) Collect(*child);
}

void WorldPanel::OnAfterFrame() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Canvas* canvas = Get<engine::Canvas>();
    if (!canvas) return;
    widgets_.clear();
    Collect(transform());
    if (!camera) {   // the player's view is off (the map shows): nothing of the world to label
        for (engine::Widget* widget : widgets_) widget->enabled = false;
        return;
    }
    const float canvasScale = std::max(canvas->scaleFactor(), 1e-4f);
    const float fontScale = std::max(static_cast<float>(engine::Screen::height) / 720.0f, 1e-4f);
    // Screen pixels per block at one block in front of the camera.
    const float focal = static_cast<float>(engine::Screen::height) * 0.5f /
                        std::tan(camera->fieldOfView * 0.5f * engine::Maths::Deg2Rad);
    // Nearer than kNearestSize blocks the panel stops growing: a creature at the player's feet
    // would otherwise hide half the screen behind its panel. It shrinks about its own centre.
    const engine::Vector3 middle = camera->WorldToScreenPoint(transform().Position());
    const float shrink = middle.z > 0.0f ? std::min(1.0f, middle.z / kNearestSize) : 1.0f;
    for (engine::Widget* widget : widgets_) {
        Authored& authored = Remember(*widget);
        const engine::Vector3 centre = widget->transform().Position();
        const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
        const bool inFront = screen.z > camera->nearClipPlane;
        widget->enabled = inFront;
        if (!inFront) continue;
        const engine::Vector3 scale = widget->transform().lossyScale();
        const float pixels = focal / screen.z;   // per block at that distance
        widget->anchor = {0.0f, 0.0f};
        widget->pivot = {0.5f, 0.5f};
        const float x = middle.x + (screen.x - middle.x) * shrink;
        const float y = middle.y + (screen.y - middle.y) * shrink;
        widget->position = {x / canvasScale, y / canvasScale};
        widget->size = {authored.size.x * std::abs(scale.x) * pixels * shrink / canvasScale,
                        authored.size.y * std::abs(scale.y) * pixels * shrink / canvasScale};
        if (auto* text = dynamic_cast<engine::Text*>(widget))
            text->fontSize = authored.fontSize * std::abs(scale.y) * pixels * shrink / fontScale;
    }
}
