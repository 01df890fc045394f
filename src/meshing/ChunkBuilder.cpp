/*
 * Walks a chunk's cells and has the builder of each block's shape append faces and colours to the
 * shared meshData. A full build turns that buffer into a mesh; a light-only build uses just its
 * colours, after checking that the faces still match. Each build clears the buffer and refills the
 * window, so anything needed from meshData, such as the geometry value, must be read before the
 * next one.
 */
#include "meshing/ChunkBuilder.h"

#include "engine/render/Mesh.h"
#include "meshing/BuildContext.h"
#include "meshing/ChunkWindow.h"
#include "meshing/CactusBuilder.h"
#include "meshing/CrossBuilder.h"
#include "meshing/CubeBuilder.h"
#include "meshing/FluidBuilder.h"
#include "voxel/Cactus.h"
#include "voxel/Chunk.h"
#include "voxel/Cross.h"
#include "voxel/Cube.h"
#include "voxel/Fluid.h"
#include "voxel/Map.h"

std::shared_ptr<engine::Mesh> ChunkBuilder::BuildChunk(std::shared_ptr<engine::Mesh> mesh, const Chunk& chunk) {
    if (mesh) meshData.BuildInto(*mesh);
    Build(chunk, false);
    return meshData.ToMesh(std::move(mesh));
}

bool ChunkBuilder::BuildChunkLighting(engine::Mesh& mesh, const Chunk& chunk, std::uint64_t geometry) {
    Build(chunk, true);
    // Equal counts alone could hide one face swapped for another, which the geometry value is
    // there to tell apart.
    if (meshData.geometry != geometry || meshData.colors.size() != mesh.vertexCount()) return false;
    mesh.SetPackedColors(meshData.colors);
    return true;
}

void ChunkBuilder::BuildBlock(const BuildContext& context, const Block& block, BlockData data, Vector3i local,
                              Vector3i world) {
    // The casts are unchecked, so a block's shape has to agree with its class.
    switch (block.GetShape()) {
        case BlockShape::Cube: CubeBuilder::Build(context, static_cast<const Cube&>(block), data, local, world); break;
        case BlockShape::Cross: CrossBuilder::Build(context, static_cast<const Cross&>(block), local, world); break;
        case BlockShape::Cactus: CactusBuilder::Build(context, static_cast<const Cactus&>(block), local, world); break;
        case BlockShape::Fluid: FluidBuilder::Build(context, static_cast<const Fluid&>(block), local, world); break;
    }
}

void ChunkBuilder::Build(const Chunk& chunk, bool onlyLight) {
    meshData.Clear();
    const Map& map = chunk.GetMap();
    // One size serves all three axes: with 16 cells a side, chunk (2, 0, -1) starts at (32, 0,
    // -16).
    const Vector3i origin = chunk.GetPosition() * Chunk::SIZE_X;
    window.Fill(map, chunk.GetPosition());
    const BuildContext context{map, meshData, onlyLight, &window};
    // Colours are matched to vertices by their place in the list, so both passes depend on this
    // one cell order.
    for (int z = 0; z < Chunk::SIZE_Z; ++z) {
        for (int y = 0; y < Chunk::SIZE_Y; ++y) {
            if (origin.y + y < 1) continue;   // the bottom world layer is never drawn
            for (int x = 0; x < Chunk::SIZE_X; ++x) {
                const BlockData data = chunk.GetBlockAt(Chunk::IndexOfWorld({x, y, z}));
                if (data.IsEmpty()) continue;
                const Block* block = data.GetBlock();
                // A block whose atlas is not in the block set has no submesh to go to.
                if (!block || block->GetAtlasID() < 0) continue;
                const Vector3i local(x, y, z);
                BuildBlock(context, *block, data, local, origin + local);
            }
        }
    }
}
