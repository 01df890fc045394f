/*
 * Sums octaves of the base noise over a scaled, shifted input; the seed shift is added before the
 * frequency is applied, so it doubles with each octave too.
 */
#include "worldgen/PerlinNoise2D.h"

#include "worldgen/GradientNoise2D.h"

PerlinNoise2D::PerlinNoise2D(float scale, engine::Vector2 seed) : scale(scale), rand_vect2(seed) {
    offset = rand_vect2;
}

float PerlinNoise2D::Noise(float x, float y) const {
    if (octaves < 1) return 0.0f;
    const float u = x * scale + offset.x;
    const float v = y * scale + offset.y;
    float total = 0.0f;
    float frequency = 1.0f;
    float amplitude = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        if (i > 0) {
            frequency *= 2.0f;
            amplitude *= persistence;
        }
        total += amplitude * GradientNoise2D::Noise(u * frequency, v * frequency);
    }
    // With 5 octaves at persistence 0.5 the amplitudes add up to 1.9375, so values centre near
    // 0.97 and can pass 1.
    return total;
}
