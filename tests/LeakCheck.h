#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Runs the leak check now, instead of at exit. At exit Mesa tears down its rasterizer threads, and
// the leak checker, stopping every thread to scan it, now and then crashes on one that is going
// away; here they are idle. A leak ends the process with the sanitizer's report, as at exit.
inline void CheckForLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}
