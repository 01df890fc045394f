// What the face builders read and write while they mesh one chunk: the map, the mesh buffer,
// whether only the light colours are wanted, and the chunk with its border copied into a flat
// window (ChunkWindow.h). A context without a window (a single face asked for outside a chunk
// build) reads the map itself.
#pragma once

class ChunkWindow;
class Map;
class MeshBuilder;

struct BuildContext {
    const Map& map;
    MeshBuilder& mesh;
    bool onlyLight = false;
    const ChunkWindow* window = nullptr;
};
