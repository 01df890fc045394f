// A rectangle (x, y, width, height) in normalised texture coordinates of an atlas texture: where a
// block face's tile sits. All zero is the empty rectangle.
#pragma once

#include "engine/math/Rect.h"

using TextureRect = engine::Rect;
