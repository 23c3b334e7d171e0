#!/usr/bin/env bash
# Checks a program's hardening as Debian's hardening-check sees it, less what this toolchain
# cannot give: control-flow protection on Debian 12, and, on Debian 13, whose check knows the
# option, arm64's branch protection on any other processor.
set -euo pipefail
skip=(--nocfprotection)
help=$(hardening-check --help 2>&1 || true) # Debian 13's exits with 1 after its help
if [ "$(dpkg --print-architecture)" != arm64 ] && grep -q -- --nobranchprotection <<<"$help"; then
    skip+=(--nobranchprotection)
fi
hardening-check "${skip[@]}" "$@"
