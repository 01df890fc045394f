#include "engine/gui/TouchControls.h"

#include "engine/gui/Canvas.h"
#include "engine/input/InputConfig.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

std::vector<const TouchControls*>& All() {
    static std::vector<const TouchControls*> all;
    return all;
}

}  // namespace

TouchControls::TouchControls() : InputLayer(LayerLevel::Controls) {
    anchor = {0.0f, 0.0f};
    pivot = {0.0f, 0.0f};
    size = {0.0f, 0.0f};
    All().push_back(this);
}

TouchControls::~TouchControls() { std::erase(All(), this); }

const TouchControls* TouchControls::Current() {
    for (const TouchControls* c : All()) {
        if (!c->IsRunning()) continue;
        const Canvas* on = c->canvas();
        if (!on || on->IsRunning()) return c;
    }
    return nullptr;
}

std::string_view TouchControls::CurrentLayout() {
    const TouchControls* current = Current();
    return current ? std::string_view(current->layout) : std::string_view();
}

// The controls scale as the canvases' widgets do, so the buttons laid out beside them keep their
// distance on a screen of any shape; on a phone held either way that is by its short side, so the
// joystick still fits the left third of an upright one.
float TouchControls::Scale() { return Canvas::ScaleFor(1280.0f, 720.0f); }

float TouchControls::JoystickRadiusPixels() { return kJoystickRadius * Scale(); }

Vector2 TouchControls::JoystickRestCentre() {
    // As far in from the bottom-left corner as the jump button is from the bottom-right one.
    const float side = kJumpSide * Scale();
    const float in = side * 0.3f + JoystickRadiusPixels();
    return {in, static_cast<float>(Screen::height) - in};
}

Rect TouchControls::JumpButtonRect() {
    const float side = kJumpSide * Scale();
    return {static_cast<float>(Screen::width) - side * 1.3f,
            static_cast<float>(Screen::height) - side * 1.3f, side, side};
}

bool TouchControls::OnButton(Vector2 topLeft) const {
    return !InputConfig::Current().bindings.Touch(layout).button.empty() && JumpButtonRect().Contains(topLeft);
}

bool TouchControls::Covers(Vector2 pointer) const {
    const Vector2 topLeft{pointer.x, static_cast<float>(Screen::height) - pointer.y};
    return OnButton(topLeft) || topLeft.x < static_cast<float>(Screen::width) / 3.0f;
}

}  // namespace engine
