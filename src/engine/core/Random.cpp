/*
 * Draws every random value from one process-wide generator, which seeds itself on first use.
 * Ranges, points and rotations all consume the same stream, so a seed reproduces results only
 * while the calls keep their order. The shape functions redraw until a point fits, so they use a
 * varying number of draws.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// xoshiro256**: fast, and the same sequence for a seed on every machine.
struct Generator {
    std::uint64_t s[4];

    static std::uint64_t SplitMix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // SplitMix steps its own copy of the seed and maps distinct inputs to distinct outputs, so
    // even seed 0 cannot give the all-zero state, from which xoshiro never leaves.
    void Seed(std::uint64_t seed) {
        for (auto& word : s) word = SplitMix(seed);
    }

    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t Next() {
        std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
        std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};

Generator& TheGenerator() {
    static Generator generator = [] {
        Generator g{};
        std::random_device entropy;
        g.Seed((std::uint64_t(entropy()) << 32) ^ entropy());
        return g;
    }();
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { TheGenerator().Seed(seed); }

std::uint64_t Random::Next() { return TheGenerator().Next(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow an int. With Range(1, 7) the span
    // is 6, and a draw of 2^63 scales to 3, giving 4.
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    // Multiply-shift keeps the draw unbiased enough for game use and never reaches max.
    std::uint64_t scaled = std::uint64_t((unsigned __int128)(Next()) * span >> 64);
    return static_cast<int>(std::int64_t(min) + std::int64_t(scaled));
}

float Random::value() {
    constexpr std::uint32_t kTop = (1u << 24) - 1;   // 24 bits: every step is exact in a float
    // The top 24 bits run from 0 to 16777215; dividing by that maximum makes both 0 and 1
    // reachable.
    return static_cast<float>(static_cast<std::uint32_t>(Next() >> 40)) / static_cast<float>(kTop);
}

float Random::Range(float min, float max) {
    float drawn = min + (max - min) * value();
    // Rounding may push the result just past a bound. Reversed bounds are swapped because
    // std::clamp needs low <= high.
    return min <= max ? std::clamp(drawn, min, max) : std::clamp(drawn, max, min);
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float length = glm::length(p);
        // Very short vectors are redrawn, as dividing by a length near zero loses the direction.
        if (length > 1e-4f) return p / length;
    }
}

Quaternion Random::rotation() {
    for (;;) {
        Vector4 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float lengthSquared = glm::dot(v, v);
        // Corners of the cube are rejected because they would favour some rotations; about 31% of
        // draws pass.
        if (lengthSquared > 1e-4f && lengthSquared <= 1.0f) {
            v /= std::sqrt(lengthSquared);
            return Quaternion(v.w, v.x, v.y, v.z);
        }
    }
}

}  // namespace engine
