#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Qt's build tools, like Qt itself, want a UTF-8 character encoding, and Qt 6.8's say so in four
# lines on a machine where no locale is set at all.
[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || export LC_CTYPE=C.UTF-8
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLINKAGE_TESTS=OFF -DLINKAGE_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target linkage
# A login through su or ssh may come without the session's runtime folder, which Qt then warns
# about on every start; a private one of our own does instead.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    "$root/build/release/app/linkage" # without a display it says so and exits 1
else
    exec "$root/build/release/app/linkage"
fi
