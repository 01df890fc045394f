#include "engine/render/Texture2D.h"

#include "engine/core/Debug.h"

namespace engine {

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

}  // namespace engine
