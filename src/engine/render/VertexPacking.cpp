#include "engine/render/VertexPacking.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>

namespace engine {

static_assert(std::endian::native == std::endian::little, "a word's first byte in memory is its lowest");

namespace {

std::uint32_t SignedByte(float v) {
    const float unit = std::min(1.0f, std::max(-1.0f, v));   // the bound first: NaN reads as -1
    const int nearest = static_cast<int>(unit * 127.0f + std::copysign(0.5f, unit));
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(nearest));
}

std::uint32_t Byte(float v) {
    return VertexPacking::UnitByte(std::min(1.0f, std::max(0.0f, v)));   // the bound first: NaN reads as 0
}

#if defined(__SSE2__)
// The compiler branches on the clamps of the plain forms above; these give the very same words.
// _mm_max_ps(v, bound) returns the bound when v is NaN, as std::max(bound, v) does.
__m128i NearestSigned(__m128 v) {
    const __m128 unit = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-1.0f)), _mm_set1_ps(1.0f));
    const __m128 sign = _mm_and_ps(unit, _mm_set1_ps(-0.0f));
    const __m128 half = _mm_or_ps(_mm_set1_ps(0.5f), sign);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unit, _mm_set1_ps(127.0f)), half));
}

__m128i NearestByte(const float* four) {
    const __m128 unit = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(four), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(unit, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

std::uint32_t NormalWord(Vector3 n) {
    const __m128i words = NearestSigned(_mm_set_ps(0.0f, n.z, n.y, n.x));
    const __m128i shorts = _mm_packs_epi32(words, words);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packs_epi16(shorts, shorts)));
}
#else
std::uint32_t NormalWord(Vector3 n) { return VertexPacking::Normal(n); }
#endif

}  // namespace

std::uint32_t VertexPacking::Normal(Vector3 n) {
    return SignedByte(n.x) | SignedByte(n.y) << 8 | SignedByte(n.z) << 16;
}

std::uint32_t VertexPacking::Color(const engine::Color& c) {
    return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24;
}

void VertexPacking::Vertices(std::span<const Vector3> positions, std::span<const Vector3> normals,
                             std::span<const Vector2> uv, PackedVertex* out) {
    // Without a test inside the loop: a missing stream reads its default over and over.
    const Vector3 up{0, 1, 0};
    const Vector2 none{0, 0};
    const Vector3* normal = normals.empty() ? &up : normals.data();
    const Vector2* texture = uv.empty() ? &none : uv.data();
    const std::size_t normalStep = normals.empty() ? 0 : 1, uvStep = uv.empty() ? 0 : 1;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& to = out[i];
        to.position[0] = positions[i].x;
        to.position[1] = positions[i].y;
        to.position[2] = positions[i].z;
        to.normal = NormalWord(normal[i * normalStep]);
        to.uv[0] = texture[i * uvStep].x;
        to.uv[1] = texture[i * uvStep].y;
    }
}

Bounds VertexPacking::BoundsOf(std::span<const PackedVertex> vertices) {
    if (vertices.empty()) return {};
#if defined(__SSE2__)
    // A vertex's first sixteen bytes are its position and its normal word: one load each, and the
    // fourth lane, the normal read as a float, is dropped at the end.
    static_assert(offsetof(PackedVertex, position) == 0 && offsetof(PackedVertex, normal) == 12);
    // Two boxes, of the even and the odd vertices, so that each step waits on the one before last.
    __m128 low0 = _mm_loadu_ps(vertices.front().position), high0 = low0, low1 = low0, high1 = low0;
    std::size_t i = 0;
    for (; i + 2 <= vertices.size(); i += 2) {
        const __m128 even = _mm_loadu_ps(vertices[i].position), odd = _mm_loadu_ps(vertices[i + 1].position);
        low0 = _mm_min_ps(low0, even);
        high0 = _mm_max_ps(high0, even);
        low1 = _mm_min_ps(low1, odd);
        high1 = _mm_max_ps(high1, odd);
    }
    if (i < vertices.size()) {
        const __m128 last = _mm_loadu_ps(vertices[i].position);
        low0 = _mm_min_ps(low0, last);
        high0 = _mm_max_ps(high0, last);
    }
    const __m128 bothLow = _mm_min_ps(low0, low1), bothHigh = _mm_max_ps(high0, high1);
    alignas(16) float l[4], h[4];
    _mm_store_ps(l, bothLow);
    _mm_store_ps(h, bothHigh);
    return {{l[0], l[1], l[2]}, {h[0], h[1], h[2]}};
#else
    Bounds b{vertices.front().Position(), vertices.front().Position()};
    for (const PackedVertex& v : vertices) {
        b.min = glm::min(b.min, v.Position());
        b.max = glm::max(b.max, v.Position());
    }
    return b;
#endif
}

void VertexPacking::Colors(std::span<const engine::Color> colors, std::uint32_t* out) {
    std::size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(engine::Color) == 4 * sizeof(float));
    const float* in = colors.empty() ? nullptr : &colors.data()->r;
    for (; i + 4 <= colors.size(); i += 4) {   // four colours, sixteen bytes, at a time
        const float* at = in + i * 4;
        const __m128i low = _mm_packs_epi32(NearestByte(at), NearestByte(at + 4));
        const __m128i high = _mm_packs_epi32(NearestByte(at + 8), NearestByte(at + 12));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < colors.size(); ++i) out[i] = Color(colors[i]);
}

}  // namespace engine
