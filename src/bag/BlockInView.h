// The first point where a ray from the view enters a solid block, for the summon. Cells are unit
// cubes centred on integer coordinates. Until the block editor's own picking is shared with the bag,
// this walk stands in for it with the same answer: a point on the block's face, or nothing.
#pragma once

#include <optional>

#include "engine/math/MathTypes.h"

class Map;

namespace BlockInView {

std::optional<engine::Vector3> FirstHit(const Map& map, engine::Vector3 origin, engine::Vector3 direction,
                                        float length);

}  // namespace BlockInView
