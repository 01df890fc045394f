// One touch between a character's capsule and a block's cube: `a` is the cube point nearest the
// sphere centre, `b` the sphere point reaching deepest toward it. Their difference is the push that
// takes the sphere back out of the cube.
#pragma once

#include "engine/math/MathTypes.h"

#include <glm/geometric.hpp>

struct Contact {
    engine::Vector3 a{0.0f};
    engine::Vector3 b{0.0f};

    constexpr Contact() = default;
    constexpr Contact(engine::Vector3 a, engine::Vector3 b) : a(a), b(b) {}

    engine::Vector3 delta() const { return a - b; }               // from the block toward the character
    float sqrDistance() const { return glm::dot(delta(), delta()); }   // squared penetration depth
};
