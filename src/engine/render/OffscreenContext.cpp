/*
 * Makes an OpenGL 3.3 core context without a window and gives it a framebuffer of its own, whose
 * pixels can be read back. Create goes from display to context to framebuffer and leaves that
 * framebuffer bound, so drawing can begin at once. Bind restores this state after another context
 * or framebuffer was in use. The two read functions take their pixels from whichever framebuffer
 * is bound for reading, so the wanted one must be bound first.
 */
#include "engine/render/OffscreenContext.h"

#include "engine/core/Debug.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <charconv>
#include <cstring>
#include <string>

namespace engine {

namespace {

EGLDisplay SurfacelessDisplay() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// EGL error codes are read in hexadecimal (0x3001 ...), as its headers list them.
std::string Hex(unsigned value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    // to_chars writes no closing zero, so the end pointer bounds the string.
    return std::string(digits, end);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Debug::LogWarning("offscreen drawing: no EGL surfaceless display on this machine");
        return nullptr;
    }
    // EGL creates OpenGL ES contexts unless told otherwise, so the API must be bound before
    // eglCreateContext.
    eglBindAPI(EGL_OPENGL_API);
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // eglGetError reports on the latest EGL call, so it is read before the context is
        // destroyed.
        Debug::LogWarning("offscreen drawing: no OpenGL 3.3 core context (EGL error 0x",
                          Hex(static_cast<unsigned>(eglGetError())), ")");
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        return nullptr;
    }
    // Once its fields are set the object owns the context: returning nullptr below runs its
    // destructor, which frees what was made.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    made->width_ = width;
    made->height_ = height;
    made->display_ = display;
    made->context_ = context;

    glGenFramebuffers(1, &made->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, made->framebuffer_);
    glGenRenderbuffers(1, &made->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, made->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made->colorBuffer_);
    glGenRenderbuffers(1, &made->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, made->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              made->depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogWarning("offscreen drawing: the framebuffer could not be made");
        return nullptr;
    }
    glViewport(0, 0, width, height);
    return made;
}

OffscreenContext::~OffscreenContext() {
    if (!context_) return;
    // The deletes act on the current context, so this one is made current first; it is released
    // again before it is destroyed.
    Bind();
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteFramebuffers(1, &framebuffer_);
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
}

void OffscreenContext::Bind() const {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> ReadPixelsTopDown(int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL returns the bottom row first: with height 3, output rows 0, 1 and 2 come from rows 2,
    // 1 and 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    return topDown;
}

// Here y counts from the bottom, unlike the rows of ReadPixelsTopDown: row r there is y = height -
// 1 - r here.
Color32 ReadPixel(int x, int y) {
    std::uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace engine
