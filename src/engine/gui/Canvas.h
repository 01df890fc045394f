// A screen of widgets: every enabled Widget among the children of an enabled canvas is drawn in
// hierarchy order, canvases in order of sortingOrder. Widget sizes are in reference pixels of a
// 1280 x 720 screen and scaled to the real one (the smaller of the two ratios; on a screen taller
// than wide the reference is turned to 720 x 1280), so a button made for a phone stays
// finger-sized in any window and on a phone held either way.
//
// A canvas is an input layer at its `level` (with the on-screen controls unless the scene puts it
// higher: a panel, the pause screen, a dialog, an advertisement, which free the pointer): a press on
// one of its buttons, dropdowns or sliders is its own, and the layers under it never see it. A
// modal canvas (a dialog, a full-screen advertisement) takes every press and key of the layers
// beneath it while it is shown; it is drawn over everything, the immediate-mode calls included.
// `onEscape`, when set, is what Escape does while this canvas is the topmost one with a use for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/InputLayer.h"

#include <functional>

#include <vector>

namespace engine {

class Canvas : public Component, public InputLayer {
public:
    Canvas();
    ~Canvas() override;

    // Every canvas in existence, in order of creation, any state: what the GUI pass looks through
    // instead of every object of a scene.
    static const std::vector<Canvas*>& all();

    int sortingOrder = 0;
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;
    std::function<void()> onEscape;

    float scaleFactor() const;   // screen pixels per reference pixel
    // The same for a reference of that size on the current screen.
    static float ScaleFor(float referenceWidth, float referenceHeight);

    bool LayerShown() const override { return enabled && IsRunning(); }
    bool Covers(Vector2 pointer) const override;
    bool UsesEscape() const override { return static_cast<bool>(onEscape); }
    void Escape() override { onEscape(); }
    int LayerOrder() const override { return sortingOrder; }
};

}  // namespace engine
