#!/usr/bin/env bash
# Runs a command on an X server of its own: a fresh Xvfb that nothing else draws on, drawn by
# Mesa's software renderer, so that a test puts nothing on the developer's desktop, meets no
# window manager it did not start, and reads back only its own windows. What a desktop session
# tells Qt about itself (its runtime folder, a Wayland socket, the desktop's theme) is taken
# away, so that the tests meet the same Qt everywhere. Listing a test program's cases needs no
# server.
# The screen is 1920x1200x24 unless LINKAGE_X_SCREEN gives another (WIDTHxHEIGHTxDEPTH);
# LINKAGE_X_ARGS adds arguments of the server's (such as -extension GLX, a server without GL).
#   with_x_server.sh COMMAND [ARGS...]
set -euo pipefail

for arg; do
    if [ "$arg" = --gtest_list_tests ]; then
        exec "$@"
    fi
done

work=$(mktemp -d)
server='' command=''
cleanup() {
    local pid
    for pid in "$command" "$server"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Xvfb writes its display number once it takes clients; the read ends at its exit otherwise.
# -noreset: a server resets when its last client leaves and refuses clients meanwhile, so a
# client that connects just as a short-lived one (xprop, polling) leaves would find no display.
mkfifo "$work/display"
read -r -a extra <<<"${LINKAGE_X_ARGS:-}"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${LINKAGE_X_SCREEN:-1920x1200x24}" "${extra[@]}" \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
if ! read -r number <"$work/display"; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi

export DISPLAY=":$number"
mkdir -m 700 "$work/runtime" # no desktop's sockets in it
export XDG_RUNTIME_DIR=$work/runtime
export LIBGL_ALWAYS_SOFTWARE=1
unset WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE XDG_CURRENT_DESKTOP DESKTOP_SESSION \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
# In the background, so that a signal to this script ends the command and the server at once.
"$@" &
command=$!
status=0
wait "$command" || status=$?
command=''
exit "$status"
