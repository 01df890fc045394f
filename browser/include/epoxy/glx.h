// The browser build's stand-in for libepoxy's <epoxy/glx.h>: a page has no X server, so no GLX
// context is ever current there.
#pragma once

#define glXGetCurrentContext() ((void*)0)
