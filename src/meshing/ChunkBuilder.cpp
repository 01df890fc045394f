#include "meshing/ChunkBuilder.h"

#include "engine/render/Mesh.h"
#include "meshing/BuildContext.h"
#include "meshing/CactusBuilder.h"
#include "meshing/CrossBuilder.h"
#include "meshing/CubeBuilder.h"
#include "meshing/FluidBuilder.h"
#include "voxel/Chunk.h"
#include "voxel/Map.h"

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

void ChunkBuilder::BuildBlock(const BuildContext& context, const Block& block, Vector3i local, Vector3i world) {
    switch (block.GetShape()) {
        case BlockShape::Cube: CubeBuilder::Build(context, local, world); break;
        case BlockShape::Cross: CrossBuilder::Build(context, local, world); break;
        case BlockShape::Cactus: CactusBuilder::Build(context, local, world); break;
        case BlockShape::Fluid: FluidBuilder::Build(context, local, world); break;
    }
}

void ChunkBuilder::Build(const Chunk& chunk, bool onlyLight) {
    meshData.Clear();
    const Map& map = chunk.GetMap();
    const Vector3i origin = chunk.GetPosition() * Chunk::SIZE_X;
    static LightWindow window;   // the builder's one work buffer, like meshData
    const ChunkLight light(window, map, origin);
    const BuildContext context{map, meshData, onlyLight, &light};
    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            if (origin.y + y < 1) continue;   // the bottom world layer is never drawn
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                const Vector3i local(x, y, z);
                const Block* block = chunk.GetBlockAt(Chunk::IndexOfWorld(local)).GetBlock();
                // A block whose atlas is not in the block set has no submesh to go to.
                if (!block || block->GetAtlasID() < 0) continue;
                BuildBlock(context, *block, local, origin + local);
            }
        }
    }
}
