// The light of one corner of a cube-like face: the mean of the cell the face looks into, the two
// cells beside it that touch the corner and the diagonal one. When both side cells are opaque the
// diagonal is left out and their own dim light darkens the corner, so inner corners look shaded.
//
// The corners of one cell's faces share most of their samples. While a chunk is being built (the
// map cannot change meanwhile) ChunkBuilder lends a Neighbourhood, and each of the cell's 27
// surrounding samples is then read from the map once.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "meshing/BuildUtils.h"
#include "voxel/CubeFace.h"
#include "voxel/Map.h"
#include "voxel/Vector3i.h"

class SmoothLight {
public:
    // The two light levels of one cell, 1..15 each.
    struct Levels {
        std::uint8_t block;
        std::uint8_t sun;
    };

    struct Neighbourhood {
        const Map* map = nullptr;
        Vector3i centre;
        std::uint32_t levelsKnown = 0;
        std::uint32_t alphaKnown = 0;
        Levels levels[27];
        bool alpha[27];
    };

    // Lends `cache` for as long as the scope lives (one chunk build).
    class Scope {
    public:
        explicit Scope(Neighbourhood& cache) : previous(active) {
            cache.map = nullptr;
            active = &cache;
        }
        ~Scope() { active = previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Neighbourhood* previous;
    };

    // The mean is taken over the levels and divided by 15 once: the same value as the mean of
    // the four cells' colours (BuildUtils::GetBlockColor), without the rounding of each term.
    static engine::Color GetVertexColor(const Map& map, Vector3i pos, engine::Vector3 vertex, CubeFace face) {
        const int sx = vertex.x >= 0 ? 1 : -1;
        const int sy = vertex.y >= 0 ? 1 : -1;
        const int sz = vertex.z >= 0 ? 1 : -1;
        Vector3i d1, d2, d3;
        const Vector3i d4(sx, sy, sz);
        switch (face) {
            case CubeFace::Top:
            case CubeFace::Bottom:
                d1 = {0, sy, 0}, d2 = {sx, sy, 0}, d3 = {0, sy, sz};
                break;
            case CubeFace::Right:
            case CubeFace::Left:
                d1 = {sx, 0, 0}, d2 = {sx, sy, 0}, d3 = {sx, 0, sz};
                break;
            default:
                d1 = {0, 0, sz}, d2 = {sx, 0, sz}, d3 = {0, sy, sz};
                break;
        }
        Neighbourhood* cache = CacheFor(map, pos);
        const Levels l1 = Light(cache, map, pos, d1);
        const Levels l2 = Light(cache, map, pos, d2);
        const Levels l3 = Light(cache, map, pos, d3);
        int block = l1.block + l2.block + l3.block;
        int sun = l1.sun + l2.sun + l3.sun;
        float samples = 3.0f;
        if (IsAlpha(cache, map, pos, d2) || IsAlpha(cache, map, pos, d3)) {
            const Levels l4 = Light(cache, map, pos, d4);
            block += l4.block;
            sun += l4.sun;
            samples = 4.0f;
        }
        const float b = static_cast<float>(block) / (15.0f * samples);
        return {b, b, b, static_cast<float>(sun) / (15.0f * samples)};
    }

private:
    static inline Neighbourhood* active = nullptr;

    static Neighbourhood* CacheFor(const Map& map, Vector3i pos) {
        Neighbourhood* cache = active;
        if (!cache) return nullptr;
        if (cache->map != &map || cache->centre != pos) {
            cache->map = &map;
            cache->centre = pos;
            cache->levelsKnown = cache->alphaKnown = 0;
        }
        return cache;
    }
    static int Slot(Vector3i d) { return (d.x + 1) * 9 + (d.y + 1) * 3 + (d.z + 1); }

    static Levels Read(const Map& map, Vector3i cell) {
        return {map.GetLightmap().GetLight(cell), map.GetSunLightmap().GetLight(cell)};
    }
    static Levels Light(Neighbourhood* cache, const Map& map, Vector3i pos, Vector3i d) {
        if (!cache) return Read(map, pos + d);
        const int slot = Slot(d);
        if (!(cache->levelsKnown >> slot & 1u)) {
            cache->levels[slot] = Read(map, pos + d);
            cache->levelsKnown |= 1u << slot;
        }
        return cache->levels[slot];
    }
    static bool IsAlpha(Neighbourhood* cache, const Map& map, Vector3i pos, Vector3i d) {
        if (!cache) return map.GetBlock(pos + d).IsAlpha();
        const int slot = Slot(d);
        if (!(cache->alphaKnown >> slot & 1u)) {
            cache->alpha[slot] = map.GetBlock(pos + d).IsAlpha();
            cache->alphaKnown |= 1u << slot;
        }
        return cache->alpha[slot];
    }
};
