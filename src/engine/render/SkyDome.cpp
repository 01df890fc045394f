#include "engine/render/SkyDome.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Heights of the rings above the horizon, 0 to 1: evenly spaced in the square root, where the
// gradient changes fast (near the horizon), and evenly spaced in angle, where the dome curves
// most under a ring's chord (near the zenith); both sets, in order.
std::vector<float> RingHeights() {
    std::vector<float> heights;
    for (int k = 0; k <= SkyDome::kRings; ++k) {
        const float t = static_cast<float>(k) / SkyDome::kRings;
        heights.push_back(t * t);
        heights.push_back(std::sin(t * std::numbers::pi_v<float> / 2));
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end(),
                              [](float a, float b) { return b - a < 1e-4f; }),
                  heights.end());
    heights.back() = 1.0f;
    return heights;
}

Vector3 Direction(float up, int segment) {
    const float around = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / SkyDome::kSegments;
    const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
    return {flat * std::cos(around), up, flat * std::sin(around)};
}

}  // namespace

std::vector<Vector3> SkyDome::Triangles() {
    const std::vector<float> rings = RingHeights();
    const std::size_t last = rings.size() - 1;
    std::vector<Vector3> out;
    out.reserve((last * 2 + 1) * kSegments * 3);
    for (int s = 0; s < kSegments; ++s) {
        const int next = s + 1;
        for (std::size_t r = 0; r < last; ++r) {
            const Vector3 a = Direction(rings[r], s), b = Direction(rings[r], next);
            const Vector3 c = Direction(rings[r + 1], s), d = Direction(rings[r + 1], next);
            out.insert(out.end(), {a, c, b});
            if (r + 1 < last) out.insert(out.end(), {b, c, d});   // the last ring meets at the zenith
        }
        out.insert(out.end(), {Direction(0.0f, s), Direction(0.0f, next), Vector3{0.0f, -1.0f, 0.0f}});
    }
    return out;
}

SkyDome::SkyDome() {
    const std::vector<Vector3> directions = Triangles();
    count_ = static_cast<int>(directions.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vector3)),
                 directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindVertexArray(0);
}

SkyDome::~SkyDome() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void SkyDome::Draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    glBindVertexArray(0);
}

}  // namespace engine
