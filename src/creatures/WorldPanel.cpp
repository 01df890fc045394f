#include "creatures/WorldPanel.h"

#include <algorithm>
#include <cmath>

#include "creatures/MapRay.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "state/SceneState.h"
#include "voxel/Map.h"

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

void WorldPanel::OnFirstFrame() {
    if (!map) map = object().scene().FindFirst<Map>();
}

void WorldPanel::Hide() {
    for (engine::Widget* widget : widgets_) widget->enabled = false;
}

// The segment from the eye to the creature's middle meets no solid block.
bool WorldPanel::CreatureInSight(const engine::Vector3& eye) const {
    const Map* world = map.get();
    if (!world) return true;
    const engine::Transform* creature = transform().parent();
    const engine::Vector3 middle = (creature ? creature->Position() : transform().Position()) +
                                   engine::Vector3(0.0f, kCreatureMiddle, 0.0f);
    const engine::Vector3 along = middle - eye;
    const float length = glm::length(along);
    if (length < 1e-3f) return true;
    return !MapRay::HitsSolid(*world, eye, along / length, length);
}

void WorldPanel::OnAfterFrame() {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Canvas* canvas = Get<engine::Canvas>();
    if (!canvas) return;
    widgets_.clear();
    Collect(transform());
    // The player's view is off (the map shows) or something lies over it: nothing to label.
    const bool worldView = engine::Time::timeScale > 0.0f && SceneState::current.WorldViewClear();
    if (!camera || !worldView || !CreatureInSight(camera->transform().Position())) return Hide();

    const float screenW = static_cast<float>(engine::Screen::width), screenH = static_cast<float>(engine::Screen::height);
    const float canvasScale = std::max(canvas->scaleFactor(), 1e-4f);
    const float textScale = canvasScale;   // as the GUI pass sizes a canvas's text, and the HUD's
    // Screen pixels per block at one block in front of the camera.
    const float focal = screenH * 0.5f / std::tan(camera->fieldOfView * 0.5f * engine::Maths::Deg2Rad);
    // Nearer than kNearestSize blocks the panel stops growing: a creature at the player's feet
    // would otherwise hide half the screen behind its panel. It shrinks about its own centre.
    const engine::Vector3 middle = camera->WorldToScreenPoint(transform().Position());
    const float shrink = middle.z > 0.0f ? std::min(1.0f, middle.z / kNearestSize) : 1.0f;
    placed_.clear();
    float smallestText = 0.0f;
    for (engine::Widget* widget : widgets_) {
        Authored& authored = Remember(*widget);
        const engine::Vector3 screen = camera->WorldToScreenPoint(widget->transform().Position());
        if (screen.z <= camera->nearClipPlane) return Hide();   // a panel is drawn whole or not at all
        const engine::Vector3 scale = widget->transform().lossyScale();
        const float pixels = focal / screen.z * shrink;   // per block at that distance
        const engine::Vector2 centre{middle.x + (screen.x - middle.x) * shrink, middle.y + (screen.y - middle.y) * shrink};
        const float text = authored.fontSize * std::abs(scale.y) * pixels;
        placed_.push_back({widget, &authored, centre,
                           {authored.size.x * std::abs(scale.x) * pixels, authored.size.y * std::abs(scale.y) * pixels}, text});
        if (text > 0.0f) smallestText = smallestText > 0.0f ? std::min(smallestText, text) : text;
    }
    // A far panel grows about its middle until its text reads as the HUD's does.
    const float grow = smallestText > 0.0f ? std::max(1.0f, kSmallestText * textScale / smallestText) : 1.0f;
    float left = screenW, right = 0.0f, bottom = screenH, top = 0.0f;
    for (Placed& p : placed_) {
        p.centre = {middle.x + (p.centre.x - middle.x) * grow, middle.y + (p.centre.y - middle.y) * grow};
        p.size *= grow;
        p.textPixels *= grow;
        left = std::min(left, p.centre.x - p.size.x / 2);
        right = std::max(right, p.centre.x + p.size.x / 2);
        bottom = std::min(bottom, p.centre.y - p.size.y / 2);
        top = std::max(top, p.centre.y + p.size.y / 2);
    }
    // Kept whole on the screen: moved in from an edge it would cross.
    const float dx = left < 0.0f ? -left : (right > screenW ? screenW - right : 0.0f);
    const float dy = bottom < 0.0f ? -bottom : (top > screenH ? screenH - top : 0.0f);
    for (const Placed& p : placed_) {
        engine::Widget* widget = p.widget;
        widget->enabled = true;
        widget->anchor = {0.0f, 0.0f};
        widget->pivot = {0.5f, 0.5f};
        widget->position = {(p.centre.x + dx) / canvasScale, (p.centre.y + dy) / canvasScale};
        widget->size = p.size / canvasScale;
        if (auto* text = dynamic_cast<engine::Text*>(widget)) text->fontSize = p.textPixels / textScale;
    }
}
