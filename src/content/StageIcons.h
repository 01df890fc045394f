// The three stage icons: a round badge with one, two or three gold stars, each drawn with a black
// outline so it reads on sky and on grass alike.
#pragma once

#include <array>

#include "engine/gui/Sprite.h"

namespace StageIcons {

constexpr int kSize = 96;   // pixels
std::array<engine::Sprite, 3> Make();

}  // namespace StageIcons
