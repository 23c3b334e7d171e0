#!/usr/bin/env bash
# The program on an X server of its own with two monitors side by side, scaled 1 and 2 by Qt
# (QT_SCREEN_SCALE_FACTORS): each time the window is moved onto one of them, every box's native
# window must come to the box's size at that monitor's scale (105 × 21 device pixels at 1,
# 210 × 42 at 2), as when the program starts there, or its text is cut and its border lost.
#   boxes_on_two_scales.sh PROGRAM
set -euo pipefail
program=$1

work=$(mktemp -d)
started=() # the server and the program, to be ended with the script
trap 'kill "${started[@]}" 2>/dev/null; wait; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
fail() { echo "$*" >&2; exit 1; }

# -noreset: the monitors are the server's state, kept when the client that set them leaves.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -screen 0 1920x1100x24 -nolisten tcp 3>"$work/displayfd" \
    2>"$work/xvfb.log" &
started+=($!)
read -r -t 30 display <"$work/displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display"
xrandr --setmonitor LEFT 640/170x1100/290+0+0 none
xrandr --setmonitor RIGHT 1280/340x1100/290+640+0 none

XDG_RUNTIME_DIR=$work LIBGL_ALWAYS_SOFTWARE=1 QT_QPA_PLATFORM=xcb \
    QT_SCREEN_SCALE_FACTORS='LEFT=1;RIGHT=2' "$program" 2>"$work/program.log" &
program_pid=$!
started+=("$program_pid")

# The form's child windows as WIDTHxHEIGHT, one a line; the scene's container fills the form.
children() {
    xwininfo -id "$1" -children | sed -n 's/^ *0x[0-9a-f]* [^)]*) *\([0-9]*x[0-9]*\)+.*/\1/p'
}

# Waits until the form has exactly three children of the given size: the boxes.
boxes_become() {
    local id=$1 size=$2 _
    for _ in $(seq 300); do
        if [ "$(children "$id" | grep -cx "$size")" = 3 ]; then
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
        sleep 0.1
    done
    fail "the boxes did not become $size; the form's children: $(children "$id" | tr '\n' ' ')"
}

id=''
for _ in $(seq 300); do
    id=$(xwininfo -name Form1 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p' || true)
    if [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
    sleep 0.1
done
[ -n "$id" ] || fail "no window"

boxes_become "$id" 105x21
for move in "700 0:210x42" "0 0:105x21" "660 0:210x42"; do
    xdotool windowmove "$id" ${move%:*}
    boxes_become "$id" "${move#*:}"
done
echo "the boxes follow the monitor's scale"
