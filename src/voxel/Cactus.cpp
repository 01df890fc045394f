#include "voxel/Cactus.h"

#include "voxel/ShapeBuilders.h"

TextureRect Cactus::GetFace(CubeFace face) const {
    switch (face) {
        case CubeFace::Top:
        case CubeFace::Bottom: return slice;
        case CubeFace::Front:
        case CubeFace::Back:
        case CubeFace::Right:
        case CubeFace::Left: return side;
    }
    return {};
}

void Cactus::Build(Vector3i localPos, Vector3i worldPos, const Map& map, MeshBuilder& mesh, bool onlyLight) const {
    if (ShapeBuilders::cactus) ShapeBuilders::cactus(localPos, worldPos, map, mesh, onlyLight);
}
