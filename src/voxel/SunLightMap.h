// The sun light field. Each column (x, z) has a sun height: the lowest y in open sky, one above
// its highest block when last computed; every cell at or above it is at full light 15. Below it,
// `lights` holds what spread sideways and down (a stored 0 reads as 1). Only stores;
// SunLightComputer and ChunkSunLightComputer spread.
#pragma once

#include <cstdint>

#include "voxel/Chunk.h"
#include "voxel/Map2D.h"
#include "voxel/Map3D.h"
#include "voxel/Vector3i.h"

class SunLightMap {
public:
    static constexpr uint8_t MIN_LIGHT = 1;
    static constexpr uint8_t MAX_LIGHT = 15;

    void SetSunHeight(int height, int x, int z) { rays.Set(static_cast<int16_t>(height), x, z); }
    int GetSunHeight(int x, int z) const { return rays.Get(x, z); }

    // The public test reads a missing ray chunk as height 0, so as sunlit from y = 0 up.
    bool IsSunLight(int x, int y, int z) const { return GetSunHeight(x, z) <= y; }
    // The field's own test: a column whose ray chunk does not exist is in shade.
    bool IsSunLight(Vector3i chunkPos, Vector3i localPos, int worldY) const {
        const Chunk2D<int16_t>* ray = rays.GetChunk(chunkPos.x, chunkPos.z);
        return ray && ray->GetUnchecked(Chunk2D<int16_t>::IndexOf(localPos.x, localPos.z)) <= worldY;
    }

    uint8_t GetLight(Vector3i pos) const {
        return GetLight(Chunk::ToChunkPosition(pos), Chunk::ToLocalPosition(pos), pos.y);
    }
    uint8_t GetLight(int x, int y, int z) const { return GetLight({x, y, z}); }
    uint8_t GetLight(Vector3i chunkPos, Vector3i localPos, int worldY) const {
        if (IsSunLight(chunkPos, localPos, worldY)) return MAX_LIGHT;
        const Chunk3D<uint8_t>* light = lights.GetChunk(chunkPos);
        if (!light) return MIN_LIGHT;
        const uint8_t stored = light->GetUnchecked(Chunk3D<uint8_t>::IndexOf(localPos.x, localPos.y, localPos.z));
        return stored < MIN_LIGHT ? MIN_LIGHT : stored;
    }

    // Stored whether or not the cell is in the sun (there it stays unseen until shaded again).
    void SetLight(uint8_t light, Vector3i pos) { lights.Set(light, pos); }
    void SetLight(uint8_t light, int x, int y, int z) { SetLight(light, {x, y, z}); }
    void SetLight(uint8_t light, Vector3i chunkPos, Vector3i localPos) {
        lights.GetChunkInstance(chunkPos).Set(light, localPos);
    }

    // Raises the stored light of a shaded cell; refuses (false) cells in the sun.
    bool SetMaxLight(uint8_t light, Vector3i pos) {
        const Vector3i chunkPos = Chunk::ToChunkPosition(pos);
        if (IsSunLight(chunkPos, Chunk::ToLocalPosition(pos), pos.y)) return false;
        Chunk3D<uint8_t>& chunk = lights.GetChunkInstance(chunkPos);
        const std::size_t index = Map3D<uint8_t>::LocalIndexOf(pos);
        if (chunk.GetUnchecked(index) >= light) return false;
        chunk.SetUnchecked(light, index);
        return true;
    }
    bool SetMaxLight(uint8_t light, int x, int y, int z) { return SetMaxLight(light, {x, y, z}); }

    // A column given back: its rays and the stored light of its chunk layers, as never computed.
    void ReleaseColumn(int cx, int cz, int minCy, int maxCy) {
        rays.RemoveChunk(cx, cz);
        for (int cy = minCy; cy < maxCy; ++cy) lights.RemoveChunk({cx, cy, cz});
    }

    // For the floods' chunk-by-chunk access.
    const Map2D<int16_t>& GetRays() const { return rays; }
    Map3D<uint8_t>& GetLights() { return lights; }
    const Map3D<uint8_t>& GetLights() const { return lights; }

private:
    Map2D<int16_t> rays{0};
    Map3D<uint8_t> lights{0};
};
