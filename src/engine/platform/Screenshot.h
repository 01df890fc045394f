// Writes the pixels of the bound framebuffer as a PNG picture; false (reported) when it cannot.
#pragma once

#include <string>

namespace engine {

bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace engine
