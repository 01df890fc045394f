#include "worldgen/NoiseArray3D.h"

#include "worldgen/NoiseLerp.h"

void NoiseArray3D::GenerateNoise(Vector3i origin) {
    offset = origin;
    for (int gx = 0; gx < SIZE; gx += step) {
        for (int gy = 0; gy < SIZE; gy += step) {
            for (int gz = 0; gz < SIZE; gz += step) {
                const Vector3i a = offset + Vector3i(gx, gy, gz);
                const Vector3i b = a + Vector3i(step, step, step);
                const float ax = static_cast<float>(a.x), ay = static_cast<float>(a.y), az = static_cast<float>(a.z);
                const float bx = static_cast<float>(b.x), by = static_cast<float>(b.y), bz = static_cast<float>(b.z);
                const float n000 = noise.Noise(ax, ay, az), n100 = noise.Noise(bx, ay, az);
                const float n010 = noise.Noise(ax, by, az), n110 = noise.Noise(bx, by, az);
                const float n001 = noise.Noise(ax, ay, bz), n101 = noise.Noise(bx, ay, bz);
                const float n011 = noise.Noise(ax, by, bz), n111 = noise.Noise(bx, by, bz);
                for (int i = 0; i < step && gx + i < SIZE; ++i) {
                    const float ti = static_cast<float>(i) / step;
                    const float l0 = NoiseLerp(n000, n100, ti);
                    const float l1 = NoiseLerp(n010, n110, ti);
                    const float l2 = NoiseLerp(n001, n101, ti);
                    const float l3 = NoiseLerp(n011, n111, ti);
                    for (int j = 0; j < step && gy + j < SIZE; ++j) {
                        const float tj = static_cast<float>(j) / step;
                        const float near = NoiseLerp(l0, l1, tj);
                        const float far = NoiseLerp(l2, l3, tj);
                        for (int k = 0; k < step && gz + k < SIZE; ++k)
                            map[Index(gx + i, gy + j, gz + k)] = NoiseLerp(near, far, static_cast<float>(k) / step);
                    }
                }
            }
        }
    }
}
