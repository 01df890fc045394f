// Turns one chunk into one mesh: the chunk and its border are copied into a flat window, then
// every cell's block adds its visible faces to the shared mesh buffer through the face builder of
// its shape, with smooth per-corner light. The light-only pass
// makes the same decisions in the same order and only recomputes the colours. One shared buffer:
// not re-entrant.
#pragma once

#include <cstdint>
#include <memory>

#include "meshing/ChunkWindow.h"
#include "meshing/MeshBuilder.h"
#include "voxel/BlockData.h"
#include "voxel/Vector3i.h"

class Block;
class Chunk;
struct BuildContext;

namespace engine {
class Mesh;
}

class ChunkBuilder {
public:
    static inline MeshBuilder meshData;

    // Nothing when the chunk has no visible face (the mesh given is then dropped).
    static std::shared_ptr<engine::Mesh> BuildChunk(std::shared_ptr<engine::Mesh> mesh, const Chunk& chunk);

    // New colours for `mesh`, built earlier from `geometry` (meshData.geometry after that full
    // build). When the chunk's faces are no longer the ones the mesh was built from, the colours
    // would land on the wrong vertices: then nothing is applied and the answer is false, and the
    // caller must rebuild fully.
    static bool BuildChunkLighting(engine::Mesh& mesh, const Chunk& chunk, std::uint64_t geometry);

    static void Build(const Chunk& chunk, bool onlyLight);

    // The face builder of the block's shape, for the cell `local` (holding `data`) of the chunk in
    // the context's window.
    static void BuildBlock(const BuildContext& context, const Block& block, BlockData data, Vector3i local,
                           Vector3i world);

private:
    static inline ChunkWindow window;   // the builder's one work buffer, like meshData
};
