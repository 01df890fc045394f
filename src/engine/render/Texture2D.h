// A picture in memory for materials and GUI images: RGBA bytes, row 0 at the bottom (texture
// coordinate v = 0), drawn with nearest filtering so block tiles stay crisp, with mipmaps so far
// terrain does not shimmer. Apply() marks the pixels changed so the drawing side uploads them again.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D() = default;
    Texture2D(int width, int height, Color32 fill = {255, 255, 255, 255});

    std::string name;
    FilterMode filterMode = FilterMode::Point;
    bool mipmaps = true;
    // For an atlas of square tiles this many pixels wide (a power of two): its mip levels are made
    // tile by tile, down to one pixel a tile, so far away no tile takes colour from its neighbours.
    // 0: the picture is one image.
    int tileSize = 0;

    // The next smaller mip level of a picture of `width` x `height` (both even): each pixel the
    // mean of a 2 x 2 block, colours weighted by their alpha so cut-out edges keep their colour.
    // Blocks never straddle a tile border while tiles are at least two pixels wide.
    static std::vector<Color32> HalfSize(const std::vector<Color32>& pixels, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Outside the picture, GetPixel answers transparent black and SetPixel does nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& pixels() const { return pixels_; }
    void SetPixels(int width, int height, std::vector<Color32> pixels);   // size must match
    void Apply() { ++version_; }

    std::uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
