#include "meshing/CactusBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/Neighbours.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cactus.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
bool IsSide(CubeFace face) { return face != CubeFace::Top && face != CubeFace::Bottom; }
}  // namespace

void CactusBuilder::Build(const BuildContext& context, Vector3i localPos, Vector3i worldPos) {
    const Map& map = context.map;
    MeshBuilder& mesh = context.mesh;
    const Block* block = map.GetBlock(worldPos).GetBlock();
    if (!block || block->GetShape() != BlockShape::Cactus) return;
    const Cactus& cactus = static_cast<const Cactus&>(*block);
    const Neighbours neighbours(map, worldPos);
    for (std::size_t i = 0; i < CubeBuilder::faces.size(); ++i) {
        const CubeFace face = CubeBuilder::faces[i];
        if (!IsFaceVisible(face, neighbours.At(CubeBuilder::directions[i]))) continue;
        mesh.NoteFace(worldPos, static_cast<int>(face), block->GetTypeIndex());
        if (!context.onlyLight) BuildFace(face, cactus, localPos, mesh);
        BuildFaceLight(face, context, worldPos);
    }
}

bool CactusBuilder::IsFaceVisible(CubeFace face, BlockData near) {
    if (IsSide(face)) return true;
    const Block* block = near.GetBlock();
    if (!block) return true;
    if (block->GetShape() == BlockShape::Cube) return block->IsAlpha();
    return block->GetShape() != BlockShape::Cactus;
}

void CactusBuilder::BuildFace(CubeFace face, const Cactus& cactus, Vector3i localPos, MeshBuilder& mesh) {
    std::vector<int>& indices = mesh.GetIndices(cactus.GetAtlasID());
    BuildUtils::AddFaceIndices(indices, static_cast<int>(mesh.vertices.size()));
    BuildUtils::AddVertices(mesh, vertices[At(face)], engine::Vector3(localPos));
    mesh.normals.insert(mesh.normals.end(), normals[At(face)].begin(), normals[At(face)].end());
    BuildUtils::AddFaceUV(mesh, IsSide(face) ? cactus.side : cactus.slice);
}

void CactusBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.light));
}
