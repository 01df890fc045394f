/*
 * Fills the window in two passes: the fractal noise is sampled on a coarse lattice, then each
 * square between lattice points is blended bilinearly into the map. The origin is stored first,
 * because both the sampling and later reads are relative to it.
 */
#include "worldgen/NoiseArray2D.h"

#include "worldgen/NoiseLerp.h"

void NoiseArray2D::GenerateNoise(Vector2i origin) {
    offset = origin;
    // Each lattice sample once (36 fractal noise calls, not 4 for each of the 25 squares).
    constexpr int LATTICE = SIZE / step + 2;
    // 18 / 4 + 2 gives 6 points per axis, at 0 to 20: the last square starts at 16 and needs a
    // corner at 20.
    float lattice[LATTICE][LATTICE];
    for (int a = 0; a < LATTICE; ++a)
        for (int b = 0; b < LATTICE; ++b) {
            const Vector2i p = offset + Vector2i(a * step, b * step);
            lattice[a][b] = noise.Noise(static_cast<float>(p.x), static_cast<float>(p.y));
        }
    for (int gx = 0; gx < SIZE; gx += step) {
        for (int gy = 0; gy < SIZE; gy += step) {
            const int a = gx / step, b = gy / step;
            const float q00 = lattice[a][b];
            const float q10 = lattice[a + 1][b];
            const float q01 = lattice[a][b + 1];
            const float q11 = lattice[a + 1][b + 1];
            // The second test cuts the last square short: from 16 only cells 16 and 17 are filled.
            for (int i = 0; i < step && gx + i < SIZE; ++i) {
                const float ti = static_cast<float>(i) / step;
                const float low = NoiseLerp(q00, q10, ti);
                const float high = NoiseLerp(q01, q11, ti);
                for (int j = 0; j < step && gy + j < SIZE; ++j)
                    map[static_cast<std::size_t>(gx + i)][static_cast<std::size_t>(gy + j)] =
                        NoiseLerp(low, high, static_cast<float>(j) / step);
            }
        }
    }
}
