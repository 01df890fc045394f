#include "engine/gui/Canvas.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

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

}  // namespace engine
