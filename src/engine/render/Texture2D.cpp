/*
 * Keeps the pixels as one row-by-row array whose length is always width times height, and makes
 * smaller mip levels from such arrays. SetPixels replaces the whole picture and raises the version
 * itself, while SetPixel leaves it alone, so a run of single edits needs one Apply at the end.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"

namespace engine {

// A negative size becomes 0, giving an empty picture. The array is sized from the members, which
// works because they are declared before it.
Texture2D::Texture2D(int width, int height, Color32 fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)] = color;
}

void Texture2D::SetPixels(int width, int height, std::vector<Color32> pixels) {
    // Negative sizes are refused before the casts, as they would wrap: -2 x -3 would otherwise
    // pass for 6 pixels.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        Debug::LogWarning("Texture '", name, "': ", pixels.size(), " pixels do not make a ", width, " x ",
                          height, " picture; kept the old one");
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    ++version_;
}

std::vector<Color32> Texture2D::HalfSize(const std::vector<Color32>& pixels, int width, int height) {
    const int w = width / 2, h = height / 2;
    std::vector<Color32> half(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Color32 c = pixels[static_cast<std::size_t>(2 * y + dy) * static_cast<std::size_t>(width) +
                                             static_cast<std::size_t>(2 * x + dx)];
                    // One red 200 pixel at alpha 255 beside three clear ones sums to r = 51000, a
                    // = 255: red stays 200 and alpha becomes 257 / 4 = 64. Adding half the divisor
                    // rounds to nearest.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            Color32& out = half[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            if (a == 0) {
                out = {};
                continue;
            }
            out = {static_cast<std::uint8_t>((r + a / 2) / a), static_cast<std::uint8_t>((g + a / 2) / a),
                   static_cast<std::uint8_t>((b + a / 2) / a), static_cast<std::uint8_t>((a + 2) / 4)};
        }
    return half;
}

}  // namespace engine
