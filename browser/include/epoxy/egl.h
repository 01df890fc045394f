// The browser build's stand-in for libepoxy's <epoxy/egl.h>. The page's WebGL context is made
// through the web compiler's EGL, so EGL is there; a page has no surfaceless EGL, though: the
// windowless context of tests and benchmarks (OffscreenContext) finds none there and says so, as
// on a desktop machine without one.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

static inline int epoxy_has_egl(void) { return 1; }
static inline int epoxy_has_egl_extension(EGLDisplay, const char*) { return 0; }
#define eglGetPlatformDisplayEXT(platform, display, attributes) EGL_NO_DISPLAY
