// Pictures of the frame as PNG files. A picture is written whole into a new file beside its path
// and only then takes the path's name, so a failed write leaves neither a broken picture nor a
// damaged older one behind; it is read back (the PNG signature) before it is reported as written.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Before the first frame of a screenshot run: why no picture could be written at `path` (the
// folder is missing or takes no new file, the path is a folder, a device or a read-only file),
// or nothing when it can. Leaves nothing behind either way.
std::optional<std::string> ScreenshotPathProblem(const std::string& path);

// Writes the pixels of the bound framebuffer to `path`; false (reported) when it cannot.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace engine
