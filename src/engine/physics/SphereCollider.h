// A ball. Its radius grows with the largest of the object's three scales.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    Shape WorldShape() const override;
};

}  // namespace engine
