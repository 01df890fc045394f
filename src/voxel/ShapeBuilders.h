// The face builders of the four block shapes belong to the chunk meshing code, which sits above
// the blocks. Each shape's Build reaches its builder through this table; the meshing code fills
// it in before it builds its first chunk. A shape whose builder is not set adds nothing.
#pragma once

#include "voxel/Vector3i.h"

class Map;
class MeshBuilder;

struct ShapeBuilders {
    using Function = void (*)(Vector3i localPos, Vector3i worldPos, const Map& map, MeshBuilder& mesh,
                              bool onlyLight);

    static inline Function cube = nullptr;
    static inline Function cross = nullptr;
    static inline Function cactus = nullptr;
    static inline Function fluid = nullptr;
};
