/*
 * Computes a gradient noise value from the eight corners of the unit cube around a point. The
 * constructor turns the seed into the gradient table, which has to be filled before the first
 * sample. Noise scales the point and passes it to PerlinNoise, which finds the cube, asks Lattice
 * for each corner's contribution and blends them. The permutation table is static and also serves
 * GradientNoise2D.
 */
#include "worldgen/PerlinNoise3D.h"

#include <cmath>


// FillGradients puts the same vector in every slot, so the order of these entries does not show in
// the 3D noise; it does show in GradientNoise2D, whose corner gradients are picked through it.
const std::array<int16_t, PerlinNoise3D::GradientSizeTable> PerlinNoise3D::perm = {
    225, 155, 210, 108, 175, 199, 221, 144, 203, 116, 70,  213, 69,  158, 33,  252,
    5,   82,  173, 133, 222, 139, 174, 27,  9,   71,  90,  246, 75,  130, 91,  191,
    169, 138, 2,   151, 194, 235, 81,  7,   25,  113, 228, 159, 205, 253, 134, 142,
    248, 65,  224, 217, 22,  121, 229, 63,  89,  103, 96,  104, 156, 17,  201, 129,
    36,  8,   165, 110, 237, 117, 231, 56,  132, 211, 152, 20,  181, 111, 239, 218,
    170, 163, 51,  172, 157, 47,  80,  212, 176, 250, 87,  49,  99,  242, 136, 189,
    162, 115, 44,  43,  124, 94,  150, 16,  141, 247, 32,  10,  198, 223, 255, 72,
    53,  131, 84,  57,  220, 197, 58,  50,  208, 11,  241, 28,  3,   192, 62,  202,
    18,  215, 153, 24,  76,  41,  15,  179, 39,  46,  55,  6,   128, 167, 23,  188,
    106, 34,  187, 140, 164, 73,  112, 182, 244, 195, 227, 13,  35,  77,  196, 185,
    26,  200, 226, 119, 31,  123, 168, 125, 249, 68,  183, 230, 177, 135, 160, 180,
    12,  1,   243, 148, 102, 166, 38,  238, 251, 37,  240, 126, 64,  74,  161, 40,
    184, 149, 171, 178, 101, 66,  29,  59,  146, 61,  254, 107, 42,  86,  154, 4,
    236, 232, 120, 21,  233, 209, 45,  98,  193, 114, 78,  19,  206, 14,  118, 127,
    48,  79,  147, 85,  30,  207, 219, 54,  88,  234, 190, 122, 95,  67,  143, 109,
    137, 214, 145, 93,  92,  100, 245, 0,   216, 186, 60,  83,  105, 97,  204, 52,
};

namespace {

float Lerp(float a, float b, float t) {
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return a + (b - a) * t;
}

}  // namespace

PerlinNoise3D::PerlinNoise3D(float scale, float seed) : rand_coef(seed), scale(scale) { FillGradients(); }

// One point on the unit sphere from the seed, the same in every slot. The sine and cosine are
// taken in double and rounded once, so every machine's maths library gives the same float.
void PerlinNoise3D::FillGradients() {
    // The seed must lie in 0..1, or 1 - z * z goes negative and the square root is not a number.
    // For 0.25, z is 0.5, r about 0.866 and theta a quarter turn, giving a gradient of about (0,
    // 0.866, 0.5).
    const float c = rand_coef;
    const float z = 1.0f - 2.0f * c;
    const float r = std::sqrt(1.0f - z * z);
    const float theta = 6.2831855f * c;
    const float cosTheta = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float sinTheta = static_cast<float>(std::sin(static_cast<double>(theta)));
    gradients.fill(engine::Vector3(r * cosTheta, r * sinTheta, z));
}

// fx, fy and fz are measured from this corner, so they are zero or negative for a corner on the
// far side of the cube.
float PerlinNoise3D::Lattice(int ix, int iy, int iz, float fx, float fy, float fz) const {
    const engine::Vector3& g = gradients[static_cast<std::size_t>(Index(ix, iy, iz))];
    return g.x * fx + g.y * fy + g.z * fz;
}

float PerlinNoise3D::PerlinNoise(float x, float y, float z) const {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const int iz = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(ix);
    const float fy = y - static_cast<float>(iy);
    const float fz = z - static_cast<float>(iz);
    // The weights ease in and out with zero slope at both ends, so neighbouring cubes join
    // smoothly: 0.25 becomes 0.15625.
    const float sx = Smooth(fx);
    const float sy = Smooth(fy);
    const float sz = Smooth(fz);
    // a is the near z face and b the far one; the digit is the step along y.
    const float a0 = Lerp(Lattice(ix, iy, iz, fx, fy, fz), Lattice(ix + 1, iy, iz, fx - 1, fy, fz), sx);
    const float a1 = Lerp(Lattice(ix, iy + 1, iz, fx, fy - 1, fz), Lattice(ix + 1, iy + 1, iz, fx - 1, fy - 1, fz), sx);
    const float b0 = Lerp(Lattice(ix, iy, iz + 1, fx, fy, fz - 1), Lattice(ix + 1, iy, iz + 1, fx - 1, fy, fz - 1), sx);
    const float b1 = Lerp(Lattice(ix, iy + 1, iz + 1, fx, fy - 1, fz - 1),
                          Lattice(ix + 1, iy + 1, iz + 1, fx - 1, fy - 1, fz - 1), sx);
    // With one shared gradient g the blend reduces to g times (f - Smooth(f)), summed over the
    // axes: at fx 0.25, x adds 0.09375 of g.x. At a lattice point the result is 0, so Noise gives
    // 0.5.
    return Lerp(Lerp(a0, a1, sy), Lerp(b0, b1, sy), sz);
}

float PerlinNoise3D::Noise(float x, float y, float z) const {
    return PerlinNoise(x * scale, y * scale, z * scale) + 0.5f;
}
