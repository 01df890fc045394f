// The pixels of one block atlas as plain RGBA bytes, ready for the renderer to upload: row 0 is
// the bottom of the picture (texture coordinate v = 0), four bytes per pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

struct AtlasPixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    AtlasPixels() = default;
    AtlasPixels(int width, int height)
        : width(width), height(height), rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {}

    Rgba GetPixel(int x, int y) const {
        const std::size_t i = Offset(x, y);
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    void SetPixel(int x, int y, Rgba c) {
        const std::size_t i = Offset(x, y);
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};
