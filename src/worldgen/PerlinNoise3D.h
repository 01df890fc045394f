// The 3D gradient noise that picks the terrain's materials and carves its caves. The world's 3D
// seed (kept with the world's saved data) makes the gradient, and every table slot holds that same one
// gradient: the field is therefore periodic with period 1 along each scaled axis. That is how the
// world has always looked, so it stays.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/MathTypes.h"

class PerlinNoise3D {
public:
    static constexpr int GradientSizeTable = 256;

    PerlinNoise3D(float scale, float seed);

    float Noise(float x, float y, float z) const;         // centred on 0.5
    float PerlinNoise(float x, float y, float z) const;   // centred on 0

    static int Permutate(int x) { return perm[static_cast<std::size_t>(x & 255)]; }
    static int Index(int ix, int iy, int iz) { return Permutate(ix + Permutate(iy + Permutate(iz))); }
    float Lattice(int ix, int iy, int iz, float fx, float fy, float fz) const;
    static float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

    std::array<engine::Vector3, GradientSizeTable> gradients{};
    float rand_coef = 0.0f;
    float scale;

    static const std::array<int16_t, GradientSizeTable> perm;

private:
    void FillGradients();
};
