// The GL driver (Mesa) keeps allocations it never frees and is unloaded before the leak
// check runs, which then cannot say whose they were. Keeping the driver's libraries mapped
// lets the check name them, and these suppressions leave only the game's own leaks.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDriverLoaded {
    KeepDriverLoaded() {
        for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "libLLVM-15.so.1", "libGLX_mesa.so.0"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
} keepDriverLoaded;

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa\nleak:libglapi\nleak:libLLVM\nleak:libGLX_mesa\nleak:libgallium\n";
}

// Mesa's software rasteriser gives the main thread dynamic thread-local blocks that this
// toolchain's sanitizer runtime records with wrong bounds; its leak check then walks them
// and crashes itself. Leaving those blocks untracked keeps the check (the driver's own
// allocations are suppressed above in any case).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
