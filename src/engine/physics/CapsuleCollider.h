// A rounded stick, the shape of a standing character: `height` from end to end including both
// rounded caps, along the object's own x, y or z axis. The height is scaled by the object's
// scale along that axis, the radius by the larger of the other two.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X, Y, Z };

    float radius = 0.5f;
    float height = 2;
    Axis axis = Axis::Y;
    Shape WorldShape() const override;
};

}  // namespace engine
