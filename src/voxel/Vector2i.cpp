/*
 * Builds the text form that the stream operator prints, such as Vector2i(3 -4).
 */
#include "voxel/Vector2i.h"

std::string Vector2i::ToString() const {
    return "Vector2i(" + std::to_string(x) + " " + std::to_string(y) + ")";
}
