// A cached 18 x 18 x 18 window of the 3D gradient noise: real samples on a 4-cell lattice,
// trilinear in between (216 noise calls, one per lattice point, for 5832 cells). Like the 2D
// window, a read for world (x, y, z) answers the sample one cell further along each axis, and the
// window answers offset - 1 .. offset + 16: a chunk and its one-cell border.
#pragma once

#include <array>

#include "voxel/Vector3i.h"
#include "worldgen/PerlinNoise3D.h"

class NoiseArray3D {
public:
    static constexpr int step = 4;
    static constexpr int SIZE = 18;

    NoiseArray3D(float scale, float seed) : noise(scale, seed) {}

    void GenerateNoise(int offsetX, int offsetY, int offsetZ) { GenerateNoise(Vector3i(offsetX, offsetY, offsetZ)); }
    void GenerateNoise(Vector3i offset);
    // The window of another one over the same field (same scale and seed): the same values, copied.
    void CopyFrom(const NoiseArray3D& same);
    bool SameField(const NoiseArray3D& other) const {
        return noise.scale == other.noise.scale && noise.rand_coef == other.noise.rand_coef;
    }

    float GetNoise(Vector3i pos) const { return GetNoise(pos.x, pos.y, pos.z); }
    // Outside the window there is no sample: 0, never a read past the window.
    float GetNoise(int x, int y, int z) const {
        const int i = x - offset.x + 1;
        const int j = y - offset.y + 1;
        const int k = z - offset.z + 1;
        if (static_cast<unsigned>(i) >= SIZE || static_cast<unsigned>(j) >= SIZE ||
            static_cast<unsigned>(k) >= SIZE) [[unlikely]]
            return 0.0f;
        return map[Index(i, j, k)];
    }

    PerlinNoise3D noise;
    std::array<float, SIZE * SIZE * SIZE> map{};   // x outermost, then y, then z
    Vector3i offset;

private:
    static constexpr int LATTICE = SIZE / step + 2;   // lattice points along an axis: 0, 4, .., 20
    static std::size_t LatticeIndex(int a, int b, int c) {
        return (static_cast<std::size_t>(a) * LATTICE + static_cast<std::size_t>(b)) * LATTICE + static_cast<std::size_t>(c);
    }
    std::array<float, LATTICE * LATTICE * LATTICE> lattice{};

    static std::size_t Index(int i, int j, int k) {
        return (static_cast<std::size_t>(i) * SIZE + static_cast<std::size_t>(j)) * SIZE + static_cast<std::size_t>(k);
    }
};
