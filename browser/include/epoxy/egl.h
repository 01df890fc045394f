// The browser build's stand-in for libepoxy's <epoxy/egl.h>. A page has no surfaceless EGL: the
// windowless context of tests and benchmarks (OffscreenContext) finds none there and says so,
// as on a desktop machine without one.
#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

static inline int epoxy_has_egl_extension(EGLDisplay, const char*) { return 0; }
#define eglGetPlatformDisplayEXT(platform, display, attributes) EGL_NO_DISPLAY
