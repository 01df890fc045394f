// One 16 x 16 tile of pixel art, drawn the way a person draws it: (0, 0) is the top-left pixel.
// CopyInto places it upright into an atlas whose row 0 is the bottom. Also the small deterministic
// noise the painters use, so every start paints exactly the same tiles.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "content/AtlasPixels.h"

class TileCanvas {
public:
    static constexpr int SIZE = 16;

    void Fill(Rgba c) { pixels.fill(c); }
    void Set(int x, int y, Rgba c) {
        if (x >= 0 && x < SIZE && y >= 0 && y < SIZE) pixels[static_cast<std::size_t>(y * SIZE + x)] = c;
    }
    Rgba Get(int x, int y) const { return pixels[static_cast<std::size_t>(y * SIZE + x)]; }

    // Tile (column, row) of the atlas, row 0 at the bottom as texture coordinates count.
    void CopyInto(AtlasPixels& atlas, int column, int row) const {
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                atlas.SetPixel(column * SIZE + x, row * SIZE + (SIZE - 1 - y), Get(x, y));
    }

private:
    std::array<Rgba, SIZE * SIZE> pixels{};
};

// A well-mixed 32-bit hash of a pixel position and a seed.
constexpr uint32_t PixelHash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// 0 <= value < 1.
constexpr float PixelNoise(int x, int y, uint32_t seed) {
    return static_cast<float>(PixelHash(x, y, seed) >> 8) / static_cast<float>(1u << 24);
}

// The colour with each channel moved by `amount` (clamped), alpha kept.
constexpr Rgba Shade(Rgba c, int amount) {
    auto channel = [amount](uint8_t v) { return static_cast<uint8_t>(std::clamp(v + amount, 0, 255)); };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

constexpr Rgba Mix(Rgba a, Rgba b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}
