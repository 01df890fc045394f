// The float vector and rotation types of the whole game: 32-bit floats on glm.
// World axes: x right, y up, z forward.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

}  // namespace engine
