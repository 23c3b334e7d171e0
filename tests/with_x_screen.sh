#!/usr/bin/env bash
# Runs a command on an X server of its own with the one screen given (WIDTHxHEIGHTxDEPTH), and
# stops the server afterwards. The server picks a free display itself (-displayfd), so that runs
# beside other servers never race for a number.
set -euo pipefail
screen=$1
shift
work=$(mktemp -d)
xvfb=''
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xvfb=$!
if ! read -r -t 30 display <"$work/displayfd"; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
DISPLAY=:$display "$@"
