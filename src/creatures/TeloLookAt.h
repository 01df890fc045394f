// Turns its object (a creature's floating info panel) to face a point.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class TeloLookAt : public engine::Component {
public:
    void LookAt(engine::Vector3 target) { transform().LookAt(target); }
};
