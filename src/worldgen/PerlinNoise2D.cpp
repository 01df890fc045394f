#include "worldgen/PerlinNoise2D.h"

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "worldgen/GradientNoise2D.h"

PerlinNoise2D::PerlinNoise2D(float scale) : scale(scale) {
    LoadOrCreateSeed();
    offset = rand_vect2;
}

// Exactly 0 in both means "no seed yet": a world keeps its seed even when one half is 0.
void PerlinNoise2D::LoadOrCreateSeed() {
    engine::Prefs& prefs = engine::Prefs::Current();
    rand_vect2.x = prefs.GetFloat("First1", 0.0f);
    rand_vect2.y = prefs.GetFloat("First2", 0.0f);
    if (rand_vect2.x != 0.0f || rand_vect2.y != 0.0f) return;
    rand_vect2.x = engine::Random::Range(-100.0f, 100.0f);
    rand_vect2.y = engine::Random::Range(-100.0f, 100.0f);
    prefs.SetFloat("First1", rand_vect2.x);
    prefs.SetFloat("First2", rand_vect2.y);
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
    return total;
}
