// Whether a straight segment through the world meets a solid block: cell by cell along the ray,
// every cell it passes counted once (cells are centred on integer coordinates).
#pragma once

#include "engine/math/MathTypes.h"

class Map;

namespace MapRay {

bool HitsSolid(const Map& map, engine::Vector3 origin, engine::Vector3 direction, float length);

}  // namespace MapRay
