// A picture for images and buttons: a texture and the part of it shown, in texture coordinates
// (0..1, v = 0 at the bottom). The whole texture by default.
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

#include <memory>

namespace engine {

struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect textureRect{0, 0, 1, 1};
};

}  // namespace engine
