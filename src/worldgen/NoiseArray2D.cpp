#include "worldgen/NoiseArray2D.h"

#include "worldgen/NoiseLerp.h"

void NoiseArray2D::GenerateNoise(Vector2i origin) {
    offset = origin;
    for (int gx = 0; gx < SIZE; gx += step) {
        for (int gy = 0; gy < SIZE; gy += step) {
            const Vector2i a = offset + Vector2i(gx, gy);
            const Vector2i b = a + Vector2i(step, step);
            const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y);
            const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y);
            const float q00 = noise.Noise(ax, ay);
            const float q10 = noise.Noise(bx, ay);
            const float q01 = noise.Noise(ax, by);
            const float q11 = noise.Noise(bx, by);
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
