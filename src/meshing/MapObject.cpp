/*
 * Installs a renderer factory that captures `this`, so the object must keep its address while the
 * map uses it.
 */
#include "meshing/MapObject.h"

#include "meshing/ChunkRenderer.h"

MapObject::MapObject(BlockSet* blockSet) : map(blockSet) {
    map.SetChunkRendererFactory([this](Vector3i position, Map& world, Chunk& chunk) -> IChunkRenderer* {
        return ChunkRenderer::CreateChunkRenderer(position, world, chunk, transform());
    });
}
