/*
 * Lets the world be drawn at one size and shown at another. Bind makes or reuses a framebuffer
 * with a colour texture and a depth buffer, the caller draws, and StretchOnto then samples that
 * texture over the target. The shader program and vertex array are made on first need and outlive
 * changes of size, while the pictures are replaced. StretchOnto relies on an earlier Bind that
 * succeeded.
 */
#include "engine/render/WorldTarget.h"

#include "engine/core/Debug.h"
#include "engine/render/GLPrograms.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// One triangle over the whole screen, its corners made from the vertex number.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uPicture, vUV).rgb, 1.0);
}
)";

}  // namespace

WorldTarget::~WorldTarget() {
    Free();
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The ids and the size go back to zero, so a second call deletes nothing and the next Bind starts
// afresh. The program stays, as it does not depend on the size.
void WorldTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool WorldTarget::MakeProgram() {
    if (program_) return true;
    const std::optional<GLProgram> program = GLPrograms::LinkOne(kVertex, kFragment);
    if (!program) return false;
    program_ = program->id;
    pictureUniform_ = glGetUniformLocation(program_, "uPicture");
    glGenVertexArrays(1, &vao_);   // the triangle has no vertex data, but core OpenGL wants a VAO
    return true;
}

bool WorldTarget::Bind(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    Free();
    if (!MakeProgram()) {
        Debug::LogWarning("the world's smaller picture has no shader; it is drawn at the screen's full size");
        return false;
    }
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Linear filtering at the border would otherwise blend in texels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("the world's smaller picture (", width, " x ", height,
                          ") cannot be made; it is drawn at the screen's full size");
        // Deleting the bound framebuffer also puts the binding back to framebuffer 0.
        Free();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void WorldTarget::StretchOnto(unsigned target, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    // Off so that no depth left in the target can reject the triangle.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glUniform1i(pictureUniform_, 0);
    glBindVertexArray(vao_);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the part inside the screen has
    // texture coordinates from 0 to 1.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Only the depth test is switched on again; blending and culling stay off for whatever is
    // drawn next.
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
