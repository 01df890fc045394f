#include "engine/gui/Canvas.h"

#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width) / std::max(referenceWidth, 1.0f);
    const float sy = static_cast<float>(Screen::height) / std::max(referenceHeight, 1.0f);
    return std::max(std::min(sx, sy), 0.01f);
}

}  // namespace engine
