#include "meshing/CubeBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/Neighbours.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
}  // namespace

void CubeBuilder::Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos) {
    const Map& map = context.map;
    MeshBuilder& mesh = context.mesh;
    const BlockData data = map.GetBlock(worldPos);
    const Block* block = data.GetBlock();
    if (!block || block->GetShape() != BlockShape::Cube) return;
    const Cube& cube = static_cast<const Cube&>(*block);
    const Neighbours neighbours(map, worldPos);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const CubeFace face = faces[i];
        if (!IsFaceVisible(neighbours.At(directions[i]))) continue;
        mesh.NoteFace(worldPos, static_cast<int>(face), block->GetTypeIndex());
        if (!context.onlyLight) BuildFace(face, cube, data.GetDirection(), localPos, mesh);
        BuildFaceLight(face, context, worldPos);
    }
}

bool CubeBuilder::IsFaceVisible(BlockData near) {
    const Block* block = near.GetBlock();
    return !block || block->GetShape() != BlockShape::Cube || block->IsAlpha();
}

void CubeBuilder::BuildFace(CubeFace face, const Cube& cube, BlockDirection direction, Vector3i localPos,
                            MeshBuilder& mesh) {
    std::vector<int>& indices = mesh.GetIndices(cube.GetAtlasID());
    BuildUtils::AddFaceIndices(indices, static_cast<int>(mesh.vertices.size()));
    BuildUtils::AddVertices(mesh, vertices[At(face)], engine::Vector3(localPos));
    mesh.normals.insert(mesh.normals.end(), normals[At(face)].begin(), normals[At(face)].end());
    BuildUtils::AddFaceUV(mesh, cube.GetFace(face, direction));
}

void CubeBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.light));
}
