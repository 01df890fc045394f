/*
 * Holds the per-face parts of cube meshing: the visibility rule for a map cell, tables worked out
 * once from the shared cube geometry, and the writers of one face's corners and colours. Tables
 * and geometry are indexed by CubeFace value.
 */
#include "meshing/CubeBuilder.h"

#include "engine/render/Facing.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cube.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
}  // namespace

// An empty cell, a shape other than a cube or a see-through cube leaves the face visible.
bool CubeBuilder::IsFaceVisible(BlockData near) {
    const Block* block = near.GetBlock();
    return !block || block->GetShape() != BlockShape::Cube || block->IsAlpha();
}

const std::array<int, 6> CubeBuilder::faceGroups = [] {
    std::array<int, 6> groups{};
    for (std::size_t f = 0; f < groups.size(); ++f) {
        // For face 0 these are (.5,.5,.5), (-.5,.5,.5), (-.5,-.5,.5), whose edge cross product
        // points to +z, as its normal does.
        const Quad& q = vertices[f];   // AddQuad's first triangle: (p2, p1, p0)
        groups[f] = static_cast<int>(engine::FacingOf(q[2], q[1], q[0]));
    }
    return groups;
}();

const std::array<std::uint32_t, 6> CubeBuilder::normalWords = [] {
    std::array<std::uint32_t, 6> words{};
    for (std::size_t f = 0; f < words.size(); ++f) words[f] = engine::VertexPacking::Normal(normals[f][0]);
    return words;
}();

void CubeBuilder::BuildFace(CubeFace face, const Cube& cube, BlockDirection direction, Vector3i localPos,
                            MeshBuilder& mesh, bool nearDetail) {
    // Near-detail faces use the same six facings, shifted by kNearDetail into groups of their own.
    const int group = faceGroups[At(face)] + (nearDetail ? engine::kNearDetail : 0);
    mesh.AddQuad(mesh.GroupIndices(cube.GetAtlasID(), group), vertices[At(face)].data(), engine::Vector3(localPos),
                 normalWords[At(face)], cube.GetFace(face, direction));
}

// Colours follow the corner order p0..p3 of BuildFace, since they match vertices by position.
void CubeBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(
            engine::VertexPacking::Color(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.window)));
}
