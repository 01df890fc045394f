/*
 * Decides which cactus faces show and appends one face's quad or its corner colours; the inline
 * Build calls the test on the window's record and BuildFace, and takes its light straight from the
 * window.
 */
#include "meshing/CactusBuilder.h"

#include "meshing/BuildContext.h"
#include "meshing/BuildUtils.h"
#include "meshing/ChunkWindow.h"
#include "meshing/SmoothLight.h"
#include "voxel/Cactus.h"
#include "voxel/Map.h"

namespace {
std::size_t At(CubeFace face) { return static_cast<std::size_t>(face); }
bool IsSide(CubeFace face) { return face != CubeFace::Top && face != CubeFace::Bottom; }
}  // namespace

bool CactusBuilder::IsFaceVisible(CubeFace face, BlockData near) {
    if (IsSide(face)) return true;
    const Block* block = near.GetBlock();
    if (!block) return true;
    // An alpha cube leaves the end face in view; an opaque one covers it.
    if (block->GetShape() == BlockShape::Cube) return block->IsAlpha();
    return block->GetShape() != BlockShape::Cactus;
}

bool CactusBuilder::IsFaceVisible(CubeFace face, std::uint8_t nearKind) {
    return IsSide(face) || !(nearKind & (ChunkWindow::OPAQUE_CUBE | ChunkWindow::CACTUS));
}

void CactusBuilder::BuildFace(CubeFace face, const Cactus& cactus, Vector3i localPos, MeshBuilder& mesh) {
    mesh.AddQuad(mesh.GetIndices(cactus.GetAtlasID()), vertices[At(face)].data(), engine::Vector3(localPos),
                 CubeBuilder::normalWords[At(face)], IsSide(face) ? cactus.side : cactus.slice);
}

// One colour per corner, in the order BuildFace passes the corners on, so colours and vertices
// line up.
void CactusBuilder::BuildFaceLight(CubeFace face, const BuildContext& context, Vector3i worldPos) {
    for (const engine::Vector3& corner : vertices[At(face)])
        context.mesh.colors.push_back(
            engine::VertexPacking::Color(SmoothLight::GetVertexColor(context.map, worldPos, corner, face, context.window)));
}
