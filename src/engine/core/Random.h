// The engine's random generator, class-wide. Integer ranges exclude the upper bound, real ranges
// include both bounds. Unseeded it starts from the system's entropy; tests call Seed.
#pragma once

#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);

    static int Range(int min, int max);          // [min, max); min when the range is empty
    static float Range(float min, float max);    // [min, max], both ends reachable
    static float value();                        // [0, 1], both ends reachable
    static Vector2 insideUnitCircle();           // uniform over the disc of radius 1
    static Vector3 insideUnitSphere();           // uniform over the ball of radius 1
    static Vector3 onUnitSphere();               // uniform over the sphere's surface, length 1
    static Quaternion rotation();                // uniform over all rotations

private:
    static std::uint64_t Next();
};

}  // namespace engine
