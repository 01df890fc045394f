// The fractal 2D noise the terrain heights come from: octaves of the base gradient noise, each at
// twice the frequency and `persistence` times the amplitude of the one before, summed without
// normalising. The world's 2D seed (kept with the world's saved data) shifts the input.
#pragma once

#include "engine/math/MathTypes.h"

class PerlinNoise2D {
public:
    PerlinNoise2D(float scale, engine::Vector2 seed);

    void SetPersistence(float value) { persistence = value; }
    void SetOctaves(int value) { octaves = value; }

    float Noise(float x, float y) const;

    float scale;
    engine::Vector2 offset{0.0f, 0.0f};
    float persistence = 0.5f;
    int octaves = 5;
    engine::Vector2 rand_vect2{0.0f, 0.0f};
};
