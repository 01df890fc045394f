// The OpenGL driver (and, in a real window, the desktop bus client) keeps a few allocations for the life of the process; SDL unloads it when a
// run ends, after which the leak checker cannot even name it. Keeping the driver loaded lets the
// suppressions below name it, so a real leak of ours still fails the tests. SDL also loads and
// unloads the device library (libudev) itself; unloaded, its thread-local block can leave the
// leak checker reading a stale range at exit and failing a run that leaked nothing.
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool kDriversPinned = [] {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libudev.so.1"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
}();

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libGLX_mesa.so\n"
           "leak:libLLVM\nleak:libdrm\nleak:libdbus-1.so\nleak:libX11.so\n";
}
