/*
 * Finds the lattice square around a point, dots a hashed gradient at each of its four corners with
 * the offset from that corner, and blends the four results with faded weights. The hash uses the
 * permutation table of PerlinNoise3D, so a change to that table changes this noise too.
 */
#include "worldgen/GradientNoise2D.h"

#include <cmath>
#include <cstdint>

#include "worldgen/PerlinNoise3D.h"

namespace {

// Eight gradients: the four diagonals and the four axes.
constexpr float kGradX[8] = {1, -1, 1, -1, 1, -1, 0, 0};
constexpr float kGradY[8] = {1, 1, -1, -1, 0, 0, 1, -1};

// The quintic fade keeps the slope continuous across lattice lines.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Permutate keeps only the low 8 bits, so negative coordinates are valid and the pattern repeats
// every 256 lattice cells along both axes.
int Hash(int ix, int iy) {
    return PerlinNoise3D::Permutate(PerlinNoise3D::Permutate(ix) + iy);
}

float Corner(int ix, int iy, float dx, float dy) {
    const int h = Hash(ix, iy) & 7;
    return kGradX[h] * dx + kGradY[h] * dy;
}

}  // namespace

float GradientNoise2D::Noise(float x, float y) {
    // Floor, not a plain cast, keeps the offsets in 0..1 below zero: -0.25 gives cell -1 and dx
    // 0.75, where a cast would give cell 0 and dx -0.25.
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const int ix = static_cast<int>(fx0);
    const int iy = static_cast<int>(fy0);
    const float dx = x - fx0;
    const float dy = y - fy0;
    const float u = Fade(dx);
    const float v = Fade(dy);
    const float n00 = Corner(ix, iy, dx, dy);
    const float n10 = Corner(ix + 1, iy, dx - 1.0f, dy);
    const float n01 = Corner(ix, iy + 1, dx, dy - 1.0f);
    const float n11 = Corner(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f);
    const float n = Mix(Mix(n00, n10, u), Mix(n01, n11, u), v);   // about -1..1
    return 0.5f + 0.5f * n;
}
