/*
 * Appends a single cube face, either its quad or its four corner colours, and decides from a
 * neighbour's block whether that face shows.
 */
#include "meshing/CubeBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
}  // namespace

bool CubeBuilder::IsFaceVisible(BlockData near) {
    // Null when the neighbour has no block; testing it first keeps the later calls off a null
    // pointer.
    const Block* block = near.GetBlock();
    return !block || block->GetShape() != BlockShape::Cube || block->IsAlpha();
}

void CubeBuilder::BuildFace(CubeFace face, const Cube& cube, BlockDirection direction, Vector3i localPos,
                            MeshBuilder& mesh) {
    mesh.AddQuad(mesh.GetIndices(cube.GetAtlasID()), vertices[At(face)], engine::Vector3(localPos),
                 normals[At(face)], cube.GetFace(face, direction));
}

void CubeBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    // Walks the same corner table that BuildFace passes to AddQuad, so colours come out in that
    // corner order.
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.window));
}
