#!/usr/bin/env bash
# The long runs of the real window under Xvfb: 20 000 frames in the sanitizer build (no leak
# report, no error, the readouts still the model's), then 100 000 frames optimised (resident
# memory after warm-up grows by less than 1 MiB). Takes several minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests

long_run() {
    local build=$1 frames=$2
    LINKAGE_ENDURANCE_FRAMES=$frames LIBGL_ALWAYS_SOFTWARE=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24" \
        "$build/tests/window_tests" --gtest_filter='*BusyWindowTest.LongRun*/Native'
}

cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLINKAGE_SANITIZE=ON -DLINKAGE_BENCH=OFF >/dev/null
cmake --build "$root/build/sanitize" --target window_tests
long_run "$root/build/sanitize" 20000 # memory growth is judged in the optimised run

cmake -S "$root" -B "$root/build/release-tests" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLINKAGE_BENCH=OFF >/dev/null
cmake --build "$root/build/release-tests" --target window_tests
long_run "$root/build/release-tests" 100000
