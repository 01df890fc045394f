// The block light field: what light-emitting blocks spread, 1 (dark) to 15. A cell never lit
// stores 0 and reads as 1. The field only stores; LightComputer spreads.
#pragma once

#include <cstdint>

#include "voxel/Map3D.h"
#include "voxel/Vector3i.h"

class LightMap {
public:
    static constexpr uint8_t MIN_LIGHT = 1;

    uint8_t GetLight(Vector3i pos) const {
        const uint8_t stored = lights.Get(pos);
        return stored < MIN_LIGHT ? MIN_LIGHT : stored;
    }
    uint8_t GetLight(int x, int y, int z) const { return GetLight({x, y, z}); }

    void SetLight(uint8_t light, Vector3i pos) { lights.Set(light, pos); }
    void SetLight(uint8_t light, int x, int y, int z) { SetLight(light, {x, y, z}); }

    // Raises the stored value to `light`; false (and no change) when it already was that bright.
    bool SetMaxLight(uint8_t light, Vector3i pos) {
        Chunk3D<uint8_t>& chunk = lights.GetChunkInstance(Map3D<uint8_t>::ChunkOf(pos));
        const std::size_t index = Map3D<uint8_t>::LocalIndexOf(pos);
        if (chunk.GetUnchecked(index) >= light) return false;
        chunk.SetUnchecked(light, index);
        return true;
    }
    bool SetMaxLight(uint8_t light, int x, int y, int z) { return SetMaxLight(light, {x, y, z}); }

    void ReleaseChunk(Vector3i chunkPos) { lights.RemoveChunk(chunkPos); }   // as never lit

    Map3D<uint8_t>& GetLights() { return lights; }   // for the floods' chunk-by-chunk access
    const Map3D<uint8_t>& GetLights() const { return lights; }

private:
    Map3D<uint8_t> lights{0};
};
