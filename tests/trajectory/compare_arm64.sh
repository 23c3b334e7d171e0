#!/usr/bin/env bash
# Runs the trajectory dump of the native build and that of the arm64 build (under qemu) and
# compares them, bit for bit and text for text, over the given number of frames.
#   compare_arm64.sh NATIVE_DUMP ARM64_DUMP [FRAMES]
set -euo pipefail
native=$1 cross=$2 frames=${3:-20000}
out=$(dirname "$cross")
if ! readelf -h "$cross" | grep -q 'Machine:.*AArch64'; then
    echo "$cross is not a 64-bit Arm program" >&2
    exit 1
fi

"$native" "$frames" >"$out/native.txt"
qemu-aarch64 -L / "$cross" "$frames" >"$out/arm64.txt"
lines=$(wc -l <"$out/native.txt")
if [ "$lines" -ne "$frames" ]; then
    echo "the native dump has $lines frames, not $frames" >&2
    exit 1
fi
if ! cmp -s "$out/native.txt" "$out/arm64.txt"; then
    echo "arm64 differs from $(uname -m); first difference (frame, B's and D's Vy as bits, as read out):" >&2
    awk 'NR == FNR { native[FNR] = $0; next }
         native[FNR] != $0 { print "  native: " native[FNR]; print "  arm64:  " $0; exit }' \
        "$out/native.txt" "$out/arm64.txt" >&2
    exit 1
fi
echo "arm64 and $(uname -m) agree bit for bit on B's and D's Vy and on both readouts over $frames frames"
