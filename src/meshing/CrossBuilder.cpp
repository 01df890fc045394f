/*
 * Appends a plant's two quads to a chunk mesh and, as a separate step, one flat colour for both,
 * so colours can be redone while the geometry stays.
 */
#include "meshing/CrossBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cross.h"
#include "voxel/Map.h"

namespace {
// Each of the two quads has one normal at its four corners.
const std::array<std::uint32_t, 2> normalWords{engine::VertexPacking::Normal(CrossBuilder::normals[0]),
                                               engine::VertexPacking::Normal(CrossBuilder::normals[4])};
}  // namespace

void CrossBuilder::BuildCross(const Cross& cross, Vector3i localPos, MeshBuilder& mesh) {
    MeshBuilder::Indices& list = mesh.GetIndices(cross.GetAtlasID());
    // The indices run 0..7 over both quads, so the base must be read before any corner is added:
    // with 100 vertices present they become 100..107.
    BuildUtils::AddIndices(list, indices, static_cast<int>(mesh.vertices.size()));
    mesh.AddCorners(&vertices[0], engine::Vector3(localPos), normalWords[0], cross.face);
    mesh.AddCorners(&vertices[4], engine::Vector3(localPos), normalWords[1], cross.face);
}

void CrossBuilder::BuildCrossLight(const Map& map, Vector3i worldPos, MeshBuilder& mesh) {
    const std::uint32_t light = engine::VertexPacking::Color(BuildUtils::GetBlockColor(map, worldPos));
    // Once per quad, in step with the two AddCorners calls.
    BuildUtils::AddFaceColor(mesh, light);
    BuildUtils::AddFaceColor(mesh, light);
}
