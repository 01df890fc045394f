#include "meshing/ChunkBuilder.h"

#include "engine/render/Mesh.h"
#include "meshing/CactusBuilder.h"
#include "meshing/CrossBuilder.h"
#include "meshing/CubeBuilder.h"
#include "meshing/FluidBuilder.h"
#include "meshing/SmoothLight.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"
#include "voxel/ShapeBuilders.h"

void ChunkBuilder::InstallShapeBuilders() {
    ShapeBuilders::cube = &CubeBuilder::Build;
    ShapeBuilders::cross = &CrossBuilder::Build;
    ShapeBuilders::cactus = &CactusBuilder::Build;
    ShapeBuilders::fluid = &FluidBuilder::Build;
}

std::shared_ptr<engine::Mesh> ChunkBuilder::BuildChunk(std::shared_ptr<engine::Mesh> mesh, const Chunk& chunk) {
    Build(chunk, false);
    return meshData.ToMesh(std::move(mesh));
}

bool ChunkBuilder::BuildChunkLighting(engine::Mesh& mesh, const Chunk& chunk, std::uint64_t geometry) {
    Build(chunk, true);
    if (meshData.geometry != geometry || meshData.colors.size() != mesh.vertices().size()) return false;
    mesh.SetColors(meshData.colors);
    return true;
}

void ChunkBuilder::Build(const Chunk& chunk, bool onlyLight) {
    static const bool installed = (InstallShapeBuilders(), true);
    (void)installed;
    meshData.Clear();
    const Map& map = chunk.GetMap();
    const Vector3i origin = chunk.GetPosition() * Chunk::SIZE_X;
    static LightWindow window;
    const SmoothLight::Scope sampling(window, map, origin);
    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            if (origin.y + y < 1) continue;   // the bottom world layer is never drawn
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                const Vector3i local(x, y, z);
                const Block* block = chunk.GetBlockAt(Chunk::IndexOfWorld(local)).GetBlock();
                // A block whose atlas is not in the block set has no submesh to go to.
                if (!block || block->GetAtlasID() < 0) continue;
                block->Build(local, origin + local, map, meshData, onlyLight);
            }
        }
    }
}
