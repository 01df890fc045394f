// The six faces of a cell, each named by the neighbour it looks at.
#pragma once

#include <cstdint>

enum class CubeFace : int32_t {
    Front = 0,    // +z
    Back = 1,     // -z
    Right = 2,    // +x
    Left = 3,     // -x
    Top = 4,      // +y
    Bottom = 5,   // -y
};
