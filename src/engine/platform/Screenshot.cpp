#include "engine/platform/Screenshot.h"

#include "engine/render/OffscreenContext.h"

#include <stb_image_write.h>

#include <cstdio>

namespace engine {

bool SaveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> pixels = ReadPixelsTopDown(width, height);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;   // the picture is opaque
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        std::fprintf(stderr, "screenshot: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("screenshot written to %s\n", path.c_str());
    return true;
}

}  // namespace engine
