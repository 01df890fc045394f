// A picture on a canvas, tinted by `color`; with no texture it is a plain coloured rectangle.
#pragma once

#include "engine/gui/Sprite.h"
#include "engine/gui/Widget.h"

namespace engine {

class Image : public Widget {
public:
    Sprite sprite;
};

}  // namespace engine
