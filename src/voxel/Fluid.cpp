/*
 * Passes mesh building to the fluid hook; while none is set, nothing is added.
 */
#include "voxel/Fluid.h"

#include "voxel/ShapeBuilders.h"

void Fluid::Build(Vector3i localPos, Vector3i worldPos, const Map& map, MeshBuilder& mesh, bool onlyLight) const {
    if (ShapeBuilders::fluid) ShapeBuilders::fluid(localPos, worldPos, map, mesh, onlyLight);
}
