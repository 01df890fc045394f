#include "engine/render/WorldTarget.h"

#include "engine/core/Debug.h"

#include <epoxy/gl.h>

namespace engine {

WorldTarget::~WorldTarget() { Free(); }

void WorldTarget::Free() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    unsigned buffers[] = {color_, depth_};
    if (color_ || depth_) glDeleteRenderbuffers(2, buffers);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool WorldTarget::Bind(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    Free();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("the world's smaller picture (", width, " x ", height,
                          ") cannot be made; it is drawn at the screen's full size");
        Free();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void WorldTarget::StretchOnto(unsigned target, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

}  // namespace engine
