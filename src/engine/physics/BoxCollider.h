// A box turned with its object. Each side is scaled by the object's scale along it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};
    Shape WorldShape() const override;
};

}  // namespace engine
