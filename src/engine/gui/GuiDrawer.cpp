/*
 * Draws ImGui's finished triangle lists with one shader program, one vertex array and two buffers
 * that are refilled for each list. Create builds these and uploads the font atlas, so fonts must
 * be added to the atlas before it runs. Draw then sets the blending, scissor and projection it
 * needs, and walks the lists command by command, with a clip rectangle and texture for each.
 * Creation, drawing and destruction all need the OpenGL context to be current.
 */
#include "engine/gui/GuiDrawer.h"

#include "engine/render/BufferUpload.h"
#include "engine/render/GLPrograms.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

// Has the atlas rasterised, copies it into a texture and stores the texture's name as the atlas
// id. Text commands hand that id back through GetTexID in Draw.
unsigned UploadFont() {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    unsigned font = 0;
    glGenTextures(1, &font);
    glBindTexture(GL_TEXTURE_2D, font);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps, without which
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(font)));
    return font;
}

}  // namespace

std::unique_ptr<GuiDrawer> GuiDrawer::Create() {
    const std::optional<GLProgram> program = GLPrograms::LinkOne(kVertex, kFragment);
    if (!program) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GuiDrawer> drawer(new GuiDrawer());
    drawer->program_ = program->id;
    drawer->projection_ = glGetUniformLocation(program->id, "uProjection");
    drawer->texture_ = glGetUniformLocation(program->id, "uTexture");
    glGenVertexArrays(1, &drawer->vao_);
    glGenBuffers(1, &drawer->vertices_);
    glGenBuffers(1, &drawer->indices_);
    glBindVertexArray(drawer->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, drawer->vertices_);
    // This binding is recorded in the vertex array bound above, so Draw gets the index buffer back
    // by binding the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, drawer->indices_);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised, so the colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    drawer->font_ = UploadFont();
    return drawer;
}

GuiDrawer::~GuiDrawer() {
    // Keeps the atlas from naming a deleted texture. The ImGui context may already be gone, hence
    // the check.
    if (ImGui::GetCurrentContext()) ImGui::GetIO().Fonts->SetTexID(nullptr);
    glDeleteTextures(1, &font_);
    const unsigned buffers[] = {vertices_, indices_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void GuiDrawer::Draw(const ImDrawData& data, int width, int height) {
    if (data.CmdListsCount == 0 || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: 0.7 drawn over 1.0 gives
    // 0.7 + 0.3 = 1.0, where the colour factors would give 0.79.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    glUniform1i(texture_, 0);
    glActiveTexture(GL_TEXTURE0);
    // The layout's pixels, top-left first, onto the clip square.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as OpenGL reads it. For a 1280 x 720 display at (0, 0), the point (0, 0)
    // maps to (-1, 1) and (1280, 720) to (1, -1), which turns y upwards.
    const float projection[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, and the vertex uploads below go to whatever
    // is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const ImVec2 origin = data.DisplayPos;
    const float sx = static_cast<float>(width) / data.DisplaySize.x, sy = static_cast<float>(height) / data.DisplaySize.y;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        UploadToBuffer(GL_ARRAY_BUFFER, list.VtxBuffer.Data,
                       static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert), vertexBytes_, GL_STREAM_DRAW);
        UploadToBuffer(GL_ELEMENT_ARRAY_BUFFER, list.IdxBuffer.Data,
                       static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx), indexBytes_, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) {   // the game's GUI asks for none but a reset of this state
                // The reset request is a marker value, not a real function, so it must never be
                // called.
                if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(&list, &command);
                continue;
            }
            const float x0 = (command.ClipRect.x - origin.x) * sx, y0 = (command.ClipRect.y - origin.y) * sy;
            const float x1 = (command.ClipRect.z - origin.x) * sx, y1 = (command.ClipRect.w - origin.y) * sy;
            // glScissor refuses a negative size and would leave the previous command's rectangle
            // in force.
            if (x1 <= x0 || y1 <= y0 || command.ElemCount == 0) continue;
            // The scissor counts from the bottom: on a 720-pixel target, a clip from y 100 to 300
            // starts at 420 and is 200 high.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
            // IdxOffset counts indices but OpenGL wants bytes: with 2-byte indices, offset 300
            // becomes 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), kIndexType,
                           reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
