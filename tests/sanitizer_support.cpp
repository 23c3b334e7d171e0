// Linked into the tests that use the real GL driver. Memory that system libraries keep until the
// process ends is not the program's: the leak check is told so here. Mesa unloads its driver at
// exit, before the check, so the driver is pinned to keep its allocations recognisable.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// The sanitizer does not follow __tls_get_addr: on this glibc its record of a thread's dynamic TLS
// blocks now and then holds a range that is none (near address 0), and the leak check's tracer
// crashes scanning it, failing a test that leaked nothing.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"  // Mesa's GL driver (Debian 12)
           "leak:libgallium-\n"    // and where it lives from Mesa 25 on (Debian 13)
           "leak:libGLX_mesa.so\n" // and its GLX front end
           "leak:libglapi.so\n"
           "leak:libxcb.so\n" // the X connection and session bus of Qt's platform plugin
           "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

#if defined(LINKAGE_GL_DRIVER_MODULE)
namespace {
[[maybe_unused]] const bool pinned =
    dlopen(LINKAGE_GL_DRIVER_MODULE, RTLD_NOW | RTLD_NODELETE) != nullptr;
}
#endif
#endif
