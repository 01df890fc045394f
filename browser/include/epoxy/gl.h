// The browser build's stand-in for libepoxy's <epoxy/gl.h>. WebGL 2 is OpenGL ES 3.0, whose
// functions the web compiler's own GL library provides by name, so the renderer's one include
// finds them here and needs no loader.
#pragma once

#include <GLES3/gl3.h>
