// Paints the page's icons from the game's own grass block tiles and writes them as PNGs: the
// browser build runs it with node after compiling it, so the icons always show the blocks the game
// draws, and nothing drawn by hand is kept in the repository.
//   node page_icons.js FOLDER     writes icon-32.png, apple-touch-icon.png, icon-192.png, icon-512.png
// A grass block seen from above a corner, on the colour of the game's loading screen. The block
// stays inside the middle 80% circle, so a phone that cuts the icon round (a maskable icon)
// keeps all of it.
#include "content/TilePainter.h"

#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Colour {
    float r = 0, g = 0, b = 0;
};

constexpr Colour kBackground{26, 36, 56};   // the loading screen's, the manifest's background_color
constexpr float kSqrt3 = 1.7320508f;

Colour Texel(const TileCanvas& tile, float u, float v, float light) {
    const int x = std::min(TileCanvas::SIZE - 1, std::max(0, static_cast<int>(u * TileCanvas::SIZE)));
    const int y = std::min(TileCanvas::SIZE - 1, std::max(0, static_cast<int>(v * TileCanvas::SIZE)));
    const Rgba c = tile.Get(x, y);
    return {c.r * light, c.g * light, c.b * light};
}

// The block's colour at (x, y) measured from the icon's middle in units of the block's radius
// (the distance from the middle to a corner of its outline), or the background. Seen from above a
// corner, the top face is a rhombus over two side faces that meet in the middle line.
Colour BlockAt(float x, float y, const TileCanvas& top, const TileCanvas& side) {
    const float w = kSqrt3 / 2;   // half the outline's width
    const float a = x / w;        // across, -1 (left corner) to 1 (right corner)
    if (std::fabs(a) > 1) return kBackground;
    const float topOfSides = -std::fabs(a) / 2;
    if (y < topOfSides) {   // the top face, from its front corner (0, 0) back to (0, -1)
        const float toRight = (a - 2 * y) / 2, toLeft = (-a - 2 * y) / 2;
        if (toRight > 1 || toLeft > 1) return kBackground;
        return Texel(top, toRight, toLeft, 1.0f);
    }
    const float down = y - topOfSides;   // 0 at the grass edge, 1 at the bottom
    if (down > 1) return kBackground;
    if (a < 0) return Texel(side, 1 + a, down, 0.78f);   // the left face, in the light
    return Texel(side, a, down, 0.6f);                     // the right face, in shade
}

// Four by four samples a pixel, so the block's edges are smooth at every size.
std::vector<unsigned char> PaintIcon(int size) {
    const TileCanvas top = TilePainter::GrassTop(), side = TilePainter::GrassSide();
    const float radius = size * 0.36f;   // the outline's corners lie on 0.72 of the icon's width
    const float middleY = size * 0.5f + radius * 0.04f;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    constexpr int kSamples = 4;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Colour sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples - size * 0.5f) / radius;
                    const float y = (py + (sy + 0.5f) / kSamples - middleY) / radius;
                    const Colour c = BlockAt(x, y, top, side);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            constexpr float n = kSamples * kSamples;
            unsigned char* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            out[0] = static_cast<unsigned char>(sum.r / n + 0.5f);
            out[1] = static_cast<unsigned char>(sum.g / n + 0.5f);
            out[2] = static_cast<unsigned char>(sum.b / n + 0.5f);
            out[3] = 255;   // opaque: a phone fills what is see-through with black or white
        }
    }
    return rgba;
}

bool WriteIcon(const std::string& folder, const char* name, int size) {
    const std::string path = folder + "/" + name;
    const std::vector<unsigned char> rgba = PaintIcon(size);
    if (stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) return true;
    std::fprintf(stderr, "error: could not write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool written = WriteIcon(folder, "icon-32.png", 32) && WriteIcon(folder, "apple-touch-icon.png", 180) &&
                         WriteIcon(folder, "icon-192.png", 192) && WriteIcon(folder, "icon-512.png", 512);
    return written ? 0 : 1;
}
