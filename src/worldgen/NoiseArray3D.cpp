/*
 * Fills the 3D window by sampling the noise at lattice points and blending each cube between them
 * into the map, or takes over a window already computed elsewhere. The lattice is a member and
 * keeps its samples, while reads go to the map alone. The stored offset ties both to a world
 * position, so it changes together with them.
 */
#include "worldgen/NoiseArray3D.h"

#include "worldgen/NoiseLerp.h"

void NoiseArray3D::GenerateNoise(Vector3i origin) {
    offset = origin;
    // The lattice samples once each: neighbouring cubes of the window share their corners, so 216
    // noise calls instead of 8 for each of the 125 cubes; the values are the very same calls.
    for (int a = 0; a < LATTICE; ++a)
        for (int b = 0; b < LATTICE; ++b)
            for (int c = 0; c < LATTICE; ++c) {
                const Vector3i p = offset + Vector3i(a * step, b * step, c * step);
                lattice[LatticeIndex(a, b, c)] =
                    noise.Noise(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
            }
    for (int gx = 0; gx < SIZE; gx += step) {
        for (int gy = 0; gy < SIZE; gy += step) {
            for (int gz = 0; gz < SIZE; gz += step) {
                // The digits in the corner names are the steps along x, y and z: n100 is one
                // lattice point further along x.
                const int a = gx / step, b = gy / step, c = gz / step;
                const float n000 = lattice[LatticeIndex(a, b, c)], n100 = lattice[LatticeIndex(a + 1, b, c)];
                const float n010 = lattice[LatticeIndex(a, b + 1, c)], n110 = lattice[LatticeIndex(a + 1, b + 1, c)];
                const float n001 = lattice[LatticeIndex(a, b, c + 1)], n101 = lattice[LatticeIndex(a + 1, b, c + 1)];
                const float n011 = lattice[LatticeIndex(a, b + 1, c + 1)];
                const float n111 = lattice[LatticeIndex(a + 1, b + 1, c + 1)];
                // Blends along x, then y, then z. Each blend sits in the outermost loop it depends
                // on, so four are made per i, two per j and one per k.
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

// The noise settings are not copied, so the caller must check SameField first; otherwise the map
// would hold values that this object's own noise does not produce.
void NoiseArray3D::CopyFrom(const NoiseArray3D& same) {
    offset = same.offset;
    lattice = same.lattice;
    map = same.map;
}
