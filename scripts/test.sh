#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: once optimised, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; builds everything once more with Clang. Tests that need a display get a virtual one; the
# Wayland test starts a headless compositor of its own. Then the hardening of the optimised
# program, and the Debian package with its checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests --packaging
jobs=$(nproc)

# Qt wants a private runtime folder and says so on every start without one.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

run_tests() {
    local build=$1
    # One virtual screen for the whole run, drawn by Mesa's software renderer.
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run --auto-servernum --server-args="-screen 0 1920x1200x24" \
        ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$jobs"
}

cmake -S "$root" -B "$root/build/ci" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINKAGE_WERROR=ON >/dev/null
cmake --build "$root/build/ci" -j "$jobs"
run_tests "$root/build/ci"
echo "== hardening of the optimised build"
hardening-check --nocfprotection "$root/build/ci/app/linkage"

cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DLINKAGE_WERROR=ON -DLINKAGE_SANITIZE=ON -DLINKAGE_BENCH=OFF >/dev/null
cmake --build "$root/build/sanitize" -j "$jobs"
run_tests "$root/build/sanitize"

echo "== everything built with Clang"
cmake -S "$root" -B "$root/build/clang" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DLINKAGE_WERROR=ON >/dev/null
cmake --build "$root/build/clang" -j "$jobs"

"$root/scripts/package.sh"
