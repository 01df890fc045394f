// A cached 18 x 18 window of the fractal 2D noise: real samples every 4 cells, bilinear in
// between, so a chunk column's heights cost 36 noise calls (one per lattice point) instead of
// 324. A read for world (x, y) answers the sample at (x + 1, y + 1); the window answers
// offset - 1 .. offset + 16.
#pragma once

#include <array>

#include "voxel/Vector2i.h"
#include "worldgen/PerlinNoise2D.h"

class NoiseArray2D {
public:
    static constexpr int step = 4;
    static constexpr int SIZE = 18;

    NoiseArray2D(float scale, engine::Vector2 seed) : noise(scale, seed) {}

    NoiseArray2D& SetPersistence(float persistence) {
        noise.SetPersistence(persistence);
        return *this;
    }
    NoiseArray2D& SetOctaves(int octaves) {
        noise.SetOctaves(octaves);
        return *this;
    }

    void GenerateNoise(int offsetX, int offsetY) { GenerateNoise(Vector2i(offsetX, offsetY)); }
    void GenerateNoise(Vector2i offset);

    // Outside the window there is no sample: 0, never a read past the window.
    float GetNoise(int x, int y) const {
        const int i = x - offset.x + 1;
        const int j = y - offset.y + 1;
        if (static_cast<unsigned>(i) >= SIZE || static_cast<unsigned>(j) >= SIZE) [[unlikely]] return 0.0f;
        return map[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }

    PerlinNoise2D noise;
    std::array<std::array<float, SIZE>, SIZE> map{};   // [x][y]
    Vector2i offset;
};
