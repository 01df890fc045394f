// What the map and the world builder ask of a chunk's mesh object: rebuild the geometry, or only
// the light colours, at the next frame; and, once the chunk's column is built, replay its saved
// edits. The chunk renderer of the meshing code implements it; the map makes one through
// a ChunkRendererFactory the first time a chunk is asked for its renderer.
#pragma once

#include <functional>

#include "voxel/Vector3i.h"

class Chunk;
class Map;

class IChunkRenderer {
public:
    virtual void SetDirty() = 0;        // blocks changed: full rebuild
    virtual void SetLightDirty() = 0;   // only the light changed: colours only
    virtual void ReleaseForLoading() = 0;   // the column is built: saved edits may be replayed
    // The rebuild the flags ask for, now rather than at the next frame: the world builder meshes
    // its columns inside its own share of the frame.
    virtual void RebuildNow() {}
    // The chunk is given back (its column is far away): let go of it and remove the mesh object.
    virtual void Discard() {}

protected:
    ~IChunkRenderer() = default;        // owned by its scene object, never deleted through this
};

// Makes the renderer of the chunk at chunk coordinates `position`. The renderer belongs to the
// scene, not to the chunk: when it goes away (a chunk with no visible face removes its object) it
// must call chunk.ForgetChunkRenderer(this), so the next request makes a fresh one. The scene
// that puts a map on show hands the map its factory; a map without one (world generation in tests,
// benchmarks) makes no renderers.
using ChunkRendererFactory = std::function<IChunkRenderer*(Vector3i position, Map& map, Chunk& chunk)>;
