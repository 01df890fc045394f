// What the face builders read and write while they mesh one chunk: the map, the mesh buffer,
// whether only the light colours are wanted, and the light of the chunk and its border copied into
// a flat window (filled at the first corner asked, so a chunk without faces costs no copy).
// Corners of cells outside that window, and a context without one, read the map itself.
#pragma once

#include "meshing/LightWindow.h"
#include "voxel/Vector3i.h"

class Map;
class MeshBuilder;

// The light window of one chunk build, over the chunk whose first cell is `origin`.
class ChunkLight {
public:
    ChunkLight(LightWindow& window, const Map& map, Vector3i origin) : window(window), map(map), origin(origin) {}
    ChunkLight(const ChunkLight&) = delete;
    ChunkLight& operator=(const ChunkLight&) = delete;

    // The window when it holds every sample around `pos`; nothing otherwise.
    const LightWindow* WindowFor(Vector3i pos) const {
        if (!filled) {
            window.Fill(map, origin);
            filled = true;
        }
        return window.ContainsWithNeighbours(pos) ? &window : nullptr;
    }

private:
    LightWindow& window;
    const Map& map;
    Vector3i origin;
    mutable bool filled = false;
};

struct BuildContext {
    const Map& map;
    MeshBuilder& mesh;
    bool onlyLight = false;
    const ChunkLight* light = nullptr;
};
