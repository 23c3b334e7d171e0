#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <chrono>
#include <filesystem>
#include <iterator>
#include <sanitizer/lsan_interface.h>
#include <thread>
#endif

// Runs the leak check now, instead of at exit. At exit Mesa tears down its threads, and the leak
// checker, stopping every thread to scan it, now and then crashes on one that is going away; here
// they are idle. The check also waits until no thread has come or gone for a moment: a context
// destroyed just before can leave one on its way out. A leak ends the process with the
// sanitizer's report, as at exit.
inline void CheckForLeaksNow() {
#if defined(__SANITIZE_ADDRESS__)
    using namespace std::chrono_literals;
    const auto threads = [] {
        const std::filesystem::directory_iterator tasks("/proc/self/task");
        return std::distance(begin(tasks), end(tasks));
    };
    const auto giveUp = std::chrono::steady_clock::now() + 3s;
    auto count = threads();
    for (int quietFor = 0; quietFor < 10 && std::chrono::steady_clock::now() < giveUp;) {
        std::this_thread::sleep_for(10ms);
        const auto now = threads();
        quietFor = now == count ? quietFor + 1 : 0;
        count = now;
    }
    __lsan_do_leak_check();
#endif
}
