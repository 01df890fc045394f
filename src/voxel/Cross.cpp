/*
 * Passes mesh building to the cross hook; while none is set, nothing is added.
 */
#include "voxel/Cross.h"

#include "voxel/ShapeBuilders.h"

void Cross::Build(Vector3i localPos, Vector3i worldPos, const Map& map, MeshBuilder& mesh, bool onlyLight) const {
    if (ShapeBuilders::cross) ShapeBuilders::cross(localPos, worldPos, map, mesh, onlyLight);
}
