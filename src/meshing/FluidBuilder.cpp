/*
 * Writes one face of a liquid cell in two separate halves, the quad and its four corner colours,
 * so that either can be made without the other.
 */
#include "meshing/FluidBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
}  // namespace

void FluidBuilder::BuildFace(CubeFace face, const Fluid& fluid, Vector3i localPos, MeshBuilder& mesh) {
    mesh.AddQuad(mesh.GetIndices(fluid.GetAtlasID()), vertices[At(face)].data(), engine::Vector3(localPos),
                 CubeBuilder::normalWords[At(face)], fluid.face);
}

void FluidBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    // One colour per corner, in the order BuildFace lays down the vertices; faces must come in the
    // same order in both halves for colours to line up.
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(
            engine::VertexPacking::Color(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.window)));
}
