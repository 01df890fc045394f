// Draws the triangles Dear ImGui laid out for a frame, with state the game sets itself. The GUI is
// the last thing of a frame, so nothing needs reading back first to be restored after: in a
// browser every such read waits until the GPU has finished all of the frame sent so far, which cost
// a phone's main thread most of its frame.
#pragma once

#include <cstddef>
#include <memory>

struct ImDrawData;

namespace engine {

class GuiDrawer {
public:
    // Needs a current OpenGL context and the ImGui context whose font atlas it uploads; nothing
    // when its shader fails (reported).
    static std::unique_ptr<GuiDrawer> Create();
    ~GuiDrawer();
    GuiDrawer(const GuiDrawer&) = delete;
    GuiDrawer& operator=(const GuiDrawer&) = delete;

    // Into the bound framebuffer, `width` x `height` pixels; leaves blending and the scissor off,
    // the depth test and face culling on, no program, vertex array or texture bound.
    void Draw(const ImDrawData& data, int width, int height);

private:
    GuiDrawer() = default;

    unsigned program_ = 0, vao_ = 0, vertices_ = 0, indices_ = 0, font_ = 0;
    int projection_ = -1, texture_ = -1;
    std::size_t vertexBytes_ = 0, indexBytes_ = 0;   // what the buffers were made with
};

}  // namespace engine
