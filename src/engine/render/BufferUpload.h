// Data into an OpenGL buffer that is filled again and again (a chunk's mesh, the GUI's triangles):
// written in place while it fits the size the buffer was made with, else the buffer is made anew a
// quarter larger, so data that grows a little next time still fits.
#pragma once

#include <cstddef>

namespace engine {

// Into the buffer bound at `target`; `capacity` is the size it was made with (0: not yet made).
void UploadToBuffer(unsigned target, const void* data, std::size_t bytes, std::size_t& capacity, unsigned usage);

}  // namespace engine
