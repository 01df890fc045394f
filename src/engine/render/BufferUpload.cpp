/*
 * Refills the buffer from its start, remaking its storage when the data outgrows it or none has
 * been made yet.
 */
#include "engine/render/BufferUpload.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

void UploadToBuffer(unsigned target, const void* data, std::size_t bytes, std::size_t& capacity, unsigned usage) {
    if (bytes > capacity || capacity == 0) {
        // 1000 bytes make room for 1250; the floor of 64 keeps the capacity above zero even for
        // empty data.
        capacity = std::max<std::size_t>(bytes + bytes / 4, 64);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, usage);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine
