#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLINKAGE_TESTS=OFF -DLINKAGE_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target linkage
exec "$root/build/release/app/linkage" # without a display it says so and exits 1
