/*
 * Draws one camera into a framebuffer of its own, reads the samples back to memory and averages
 * them into a texture with transparent surroundings. Create checks for a current context before it
 * builds the GLRenderer; Render then has EnsureTarget bind a target of the enlarged size, draws,
 * and does the averaging on the CPU. Screen size, fog, framebuffer binding and viewport are shared
 * with the rest of the program, so Render saves them first and puts them back before it averages.
 */
#include "engine/render/PictureRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// The offscreen driver and OffscreenContext make EGL contexts; a window on X may have a GLX one.
bool HasCurrentGLContext() {
    // The library check has to come first, because epoxy can resolve an EGL function only where
    // the EGL library is present.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) return true;
    return glXGetCurrentContext() != nullptr;
}

// Null means either that no context is current or that GLRenderer could not be made; the context
// is tested first because GL calls need one.
std::unique_ptr<PictureRenderer> PictureRenderer::Create() {
    if (!HasCurrentGLContext()) return nullptr;
    auto renderer = GLRenderer::Create();
    if (!renderer) return nullptr;
    return std::unique_ptr<PictureRenderer>(new PictureRenderer(std::move(renderer)));
}

// The names stay 0 until the first EnsureTarget, so a renderer that never drew deletes nothing
// here. The context that made them must be current, as GL deletes names in the current context.
PictureRenderer::~PictureRenderer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

// Leaves the framebuffer bound on every path. A repeated size reuses the storage; a new size keeps
// the three GL names and only allocates their storage again.
bool PictureRenderer::EnsureTarget(int width, int height) {
    if (framebuffer_ && width == targetWidth_ && height == targetHeight_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return true;
    }
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth and stencil share one packed buffer, hence the combined attachment point below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    targetWidth_ = width;
    targetHeight_ = height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::shared_ptr<Texture2D> PictureRenderer::Render(const Camera& camera, int width, int height, int supersample) {
    // At most 4 x 4 samples stand behind each pixel: asking for 9 at width 128 draws 512 wide, not
    // 1152.
    supersample = std::clamp(supersample, 1, 4);
    const int w = width * supersample;
    const int h = height * supersample;

    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    // The camera's aspect follows the screen; fog belongs to the world, not to a picture.
    const int screenWidth = Screen::width, screenHeight = Screen::height;
    const bool fog = RenderSettings::fog;
    Screen::width = w;
    Screen::height = h;
    RenderSettings::fog = false;

    std::vector<std::uint8_t> samples(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (EnsureTarget(w, h)) {
        renderer_->resources().Collect();
        renderer_->DrawCamera(camera.object().scene(), camera, w, h);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, samples.data());
    }

    // Restored even if EnsureTarget failed, since it has bound its own framebuffer by then.
    Screen::width = screenWidth;
    Screen::height = screenHeight;
    RenderSettings::fog = fog;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);

    // Alpha takes no part in the comparison; a sample counts as background when its red, green and
    // blue all match.
    const Color32 background = camera.backgroundColor.ToColor32();
    auto isBackground = [&](const std::uint8_t* p) {
        return p[0] == background.r && p[1] == background.g && p[2] == background.b;
    };
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx) {
                    // With width 10 and supersample 2, w is 20; pixel (3, 1) at sx 1, sy 0 is
                    // sample 2 * 20 + 7 = 47, byte 188. Rows run bottom to top in both
                    // glReadPixels and Texture2D, so nothing is flipped.
                    const std::size_t i = (static_cast<std::size_t>(y * supersample + sy) * static_cast<std::size_t>(w) +
                                           static_cast<std::size_t>(x * supersample + sx)) * 4;
                    if (isBackground(&samples[i])) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += samples[i + static_cast<std::size_t>(c)];
                    ++covered;
                }
            Color32& out = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            if (covered == 0) {
                out = {0, 0, 0, 0};
                continue;
            }
            // Colour is divided by the covered samples alone, so the background never bleeds into
            // edges; coverage goes into alpha. Three of four samples with reds 90, 100 and 110
            // give red 100 and alpha 255 * 3 / 4 = 191.
            out = {static_cast<std::uint8_t>(sum[0] / covered), static_cast<std::uint8_t>(sum[1] / covered),
                   static_cast<std::uint8_t>(sum[2] / covered),
                   static_cast<std::uint8_t>(255 * covered / (supersample * supersample))};
        }
    }
    auto picture = std::make_shared<Texture2D>();
    picture->SetPixels(width, height, std::move(pixels));
    picture->filterMode = FilterMode::Bilinear;
    picture->mipmaps = false;
    return picture;
}

}  // namespace engine
