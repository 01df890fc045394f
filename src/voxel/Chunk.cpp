/*
 * Carries local positions across chunk borders and creates the chunk's renderer on demand.
 */
#include "voxel/Chunk.h"

#include "voxel/Map.h"

bool Chunk::FixCoords(Vector3i& chunk, Vector3i& local) {
    bool changed = false;
    auto below = [&](int32_t& l, int32_t& c) {
        if (l < 0) {
            l += SIZE_X;
            c -= 1;
            changed = true;
        }
    };
    auto above = [&](int32_t& l, int32_t& c) {
        if (l > SIZE_X - 1) {
            l -= SIZE_X;
            c += 1;
            changed = true;
        }
    };
    // Local -1 in chunk 3 becomes 15 in chunk 2, and 16 becomes 0 in chunk 4. A value raised here
    // ends at 15 or less, so the later calls cannot undo it.
    below(local.x, chunk.x);
    below(local.y, chunk.y);
    below(local.z, chunk.z);
    above(local.x, chunk.x);
    above(local.y, chunk.y);
    above(local.z, chunk.z);
    return changed;
}

IChunkRenderer* Chunk::GetChunkRendererInstance() {
    if (!chunkRenderer) chunkRenderer = map->CreateChunkRenderer(*this);
    return chunkRenderer;
}

void Chunk::ForgetChunkRenderer(const IChunkRenderer* renderer) {
    // A late call from a replaced renderer must not clear its successor.
    if (chunkRenderer == renderer) chunkRenderer = nullptr;
}
