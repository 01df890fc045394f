// The interpolation the noise windows use: p + (q - p) * t with t held to 0..1.
#pragma once

inline float NoiseLerp(float p, float q, float t) {
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    return p + (q - p) * t;
}
