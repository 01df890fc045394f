/*
 * Appends a plant's geometry to the mesh and, in a separate call, the eight equal colours of its
 * cell, read from the map.
 */
#include "meshing/CrossBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cross.h"
#include "voxel/Map.h"

void CrossBuilder::BuildCross(const Cross& cross, Vector3i localPos, MeshBuilder& mesh) {
    std::vector<int>& list = mesh.GetIndices(cross.GetAtlasID());
    // Taken before the vertices go in, the count is the new block's base: with 40 present, index 3
    // means vertex 43.
    BuildUtils::AddIndices(list, indices, static_cast<int>(mesh.vertices.size()));
    BuildUtils::AddVertices(mesh, vertices, engine::Vector3(localPos));
    mesh.normals.insert(mesh.normals.end(), normals.begin(), normals.end());
    BuildUtils::AddFaceUV(mesh, cross.face);
    BuildUtils::AddFaceUV(mesh, cross.face);
}

void CrossBuilder::BuildCrossLight(const Map& map, Vector3i worldPos, MeshBuilder& mesh) {
    const engine::Color c = BuildUtils::GetBlockColor(map, worldPos);
    BuildUtils::AddFaceColor(mesh, c);
    BuildUtils::AddFaceColor(mesh, c);
}
