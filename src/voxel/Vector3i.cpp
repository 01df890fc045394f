/*
 * Builds the text form that the stream operator prints, such as Vector3i(1 2 -3).
 */
#include "voxel/Vector3i.h"

std::string Vector3i::ToString() const {
    return "Vector3i(" + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + ")";
}
