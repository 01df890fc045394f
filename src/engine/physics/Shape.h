// A collider's shape placed in the world for one physics step, the box around it for the broad
// phase, and the contact between two shapes: which way and how far the first must move to stop
// touching the second.
#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

struct Shape {
    enum class Kind { Sphere, Box, Capsule };

    Kind kind = Kind::Sphere;
    Vector3 center{0, 0, 0};          // sphere and box
    float radius = 0;                 // sphere and capsule
    Vector3 halfSize{0, 0, 0};        // box, along its own axes
    Quaternion rotation{1, 0, 0, 0};  // box
    Vector3 start{0, 0, 0}, end{0, 0, 0};   // capsule: the centres of its two end balls

    static Shape Sphere(Vector3 center, float radius);
    static Shape Box(Vector3 center, Vector3 halfSize, Quaternion rotation = Quaternion(1, 0, 0, 0));
    static Shape Capsule(Vector3 start, Vector3 end, float radius);

    void Move(Vector3 offset);
    float Thinnest() const;   // the smallest half-thickness: how far it may move before it could pass through
};

struct BroadBox {
    Vector3 min, max;
    bool Overlaps(const BroadBox& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

BroadBox BroadBoxOf(const Shape& shape);

struct Contact {
    bool touching = false;
    Vector3 normal{0, 1, 0};   // from the second shape towards the first, length 1
    float depth = 0;           // moving the first shape by normal * depth separates them
};

// Every pair of kinds is answered; shapes that only touch at a point (depth 0) do not touch.
Contact Touch(const Shape& a, const Shape& b);

}  // namespace engine
