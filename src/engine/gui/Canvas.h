// A screen of widgets: every enabled Widget among the children of an enabled canvas is drawn in
// hierarchy order, canvases in order of sortingOrder. Widget sizes are in reference pixels of a
// 1280 x 720 screen and scaled to the real one (the smaller of the two ratios; on a screen taller
// than wide the reference is turned to 720 x 1280), so a button made for a phone stays
// finger-sized in any window and on a phone held either way.
//
// A modal canvas (a dialog, a full-screen advertisement) lies over everything, the immediate-mode
// calls included, and takes every press while it is shown: the canvases and calls under it see
// none, so a tap on its button never also works the one behind. Of several, the last in order
// takes them.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;
    bool modal = false;

    float scaleFactor() const;   // screen pixels per reference pixel
    // The same for a reference of that size on the current screen.
    static float ScaleFor(float referenceWidth, float referenceHeight);
};

}  // namespace engine
