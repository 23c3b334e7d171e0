#!/usr/bin/env bash
# Builds optimised and prints the benchmark figures: the per-frame work with GL going nowhere,
# then frames per second, CPU time per frame and peak memory of the program against the floor
# windows, under Xvfb with Mesa's software renderer at 500 × 500, then the start-up to the first
# frame of the program against the native floor, each run on a bare Xvfb of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target frame_work_bench frame_rate_bench

echo "== machine"
echo "cores: $(nproc); cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo
echo "== per-frame work (GL calls to a null sink)"
QT_QPA_PLATFORM=offscreen "$build/bench/frame_work_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null
echo
echo "== frame rate under Xvfb (rounds: ${1:-5})"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    "$build/bench/frame_rate_bench" "${1:-5}" 2>/dev/null
echo
echo "== start-up to the first frame, a fresh Xvfb for every run (rounds: ${1:-5}, at least 5)"
"$build/bench/frame_rate_bench" --startup "${1:-5}" 2>/dev/null
