#!/usr/bin/env bash
# Builds the model for 64-bit Arm, runs it under qemu and compares B's and D's rates, bit for bit,
# with the native build's over the given number of frames.
#   compare_arm64.sh NATIVE_DUMP BUILD_DIR BUILD_TYPE [FRAMES]
set -euo pipefail
native=$1 build=$2 type=$3 frames=${4:-20000}
here=$(cd "$(dirname "$0")" && pwd)
sysroot=/usr/aarch64-linux-gnu

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
    -DCMAKE_TOOLCHAIN_FILE="$here/aarch64-linux-gnu.cmake" >/dev/null
cmake --build "$build" >/dev/null
cross=$build/trajectory_dump
if ! readelf -h "$cross" | grep -q 'Machine:.*AArch64'; then
    echo "$cross is not a 64-bit Arm program" >&2
    exit 1
fi

"$native" "$frames" >"$build/native.txt"
qemu-aarch64 -L "$sysroot" "$cross" "$frames" >"$build/arm64.txt"
lines=$(wc -l <"$build/native.txt")
if [ "$lines" -ne "$frames" ]; then
    echo "the native dump has $lines frames, not $frames" >&2
    exit 1
fi
if ! cmp -s "$build/native.txt" "$build/arm64.txt"; then
    echo "arm64 differs from $(uname -m); first difference (frame, B's Vy, D's Vy as bits):" >&2
    awk 'NR == FNR { native[FNR] = $0; next }
         native[FNR] != $0 { print "  native: " native[FNR]; print "  arm64:  " $0; exit }' \
        "$build/native.txt" "$build/arm64.txt" >&2
    exit 1
fi
echo "arm64 and $(uname -m) agree bit for bit on B's and D's Vy over $frames frames"
