#!/usr/bin/env bash
# Checks that the names the desktop knows the program by agree in an unpacked package: the
# desktop entry's icon is installed, the metainfo's launchable is the installed desktop entry and
# names the metainfo's id, and the program, started, tells the compositor that same desktop id (the
# Wayland app id, by which a desktop finds the entry and its icon for the window) and gives its X11
# window the class the desktop entry names (StartupWMClass, by which docks on X11 match them).
#   check-identity.sh UNPACKED-PACKAGE-ROOT
set -euo pipefail
contents=$1
fail() {
    echo "check-identity.sh: $*" >&2
    exit 1
}

entries=("$contents"/usr/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] && [ -f "${entries[0]}" ] || fail "not one desktop entry: ${entries[*]}"
entry=${entries[0]}
desktop_id=$(basename "$entry" .desktop)

icon=$(sed -n 's/^Icon=//p' "$entry")
icons=$(find "$contents/usr/share/icons/hicolor" -path "*/apps/$icon.*" 2>/dev/null | wc -l)
[ "$icons" -gt 0 ] || fail "the desktop entry's icon '$icon' is not installed"
echo "desktop entry $desktop_id.desktop: icon '$icon' installed at $icons sizes"

metainfo=$contents/usr/share/metainfo/$desktop_id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo named after the desktop entry: $metainfo"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$id" = "$desktop_id" ] || fail "the metainfo's id '$id' is not the desktop entry's '$desktop_id'"
[ "$launchable" = "$desktop_id.desktop" ] ||
    fail "the metainfo's launchable '$launchable' is not the installed $desktop_id.desktop"
echo "metainfo $id: launches $launchable"

# The program on a headless compositor of its own; the client side of the protocol, as
# WAYLAND_DEBUG prints it, shows the app id it sets.
runtime=$(mktemp -d)
weston=''
program=''
xvfb=''
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$weston" ] || kill "$weston" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket=identity \
    --width=640 --height=480 >"$runtime/weston.log" 2>&1 &
weston=$!
for ((tries = 0; ; ++tries)); do
    [ -S "$runtime/identity" ] && break
    kill -0 "$weston" 2>/dev/null && ((tries < 400)) || fail "weston did not start"
    sleep 0.025
done
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=identity QT_QPA_PLATFORM=wayland \
    WAYLAND_DEBUG=1 LIBGL_ALWAYS_SOFTWARE=1 "$contents/usr/bin/linkage" \
    >/dev/null 2>"$runtime/protocol.log" &
program=$!
app_id=''
for ((tries = 0; ; ++tries)); do
    # libwayland 1.21 writes objects as xdg_toplevel@25, 1.23 as xdg_toplevel#25.
    app_id=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' \
        "$runtime/protocol.log" | head -n 1)
    [ -n "$app_id" ] && break
    kill -0 "$program" 2>/dev/null && ((tries < 800)) ||
        fail "the program set no app id; it said: $(grep -v '^\[' "$runtime/protocol.log" | head)"
    sleep 0.025
done
[ "$app_id" = "$desktop_id" ] || fail "the program's app id '$app_id' is not '$desktop_id'"
echo "program: app id $app_id"
kill "$program"
wait "$program" 2>/dev/null || true

# The same program on an X server of its own: the class of its window's WM_CLASS, which it takes
# from its own name and not from the file it was started by, is what the desktop entry says.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass: a dock on X11 cannot match the window"
Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb=$!
for ((tries = 0; ; ++tries)); do
    [ -s "$runtime/display" ] && break
    kill -0 "$xvfb" 2>/dev/null && ((tries < 400)) || fail "Xvfb did not start: $(cat "$runtime/xvfb.log")"
    sleep 0.025
done
display=:$(cat "$runtime/display")
env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    LIBGL_ALWAYS_SOFTWARE=1 "$contents/usr/bin/linkage" >/dev/null 2>"$runtime/x11.log" &
program=$!
class=''
for ((tries = 0; ; ++tries)); do
    # WM_CLASS(STRING) = "instance", "class"
    class=$(xprop -display "$display" -name Form1 WM_CLASS 2>/dev/null |
        sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' || true)
    [ -n "$class" ] && break
    kill -0 "$program" 2>/dev/null && ((tries < 800)) ||
        fail "the program showed no window on X11; it said: $(head -c 2000 "$runtime/x11.log")"
    sleep 0.025
done
[ "$class" = "$wm_class" ] ||
    fail "the window's WM_CLASS class '$class' is not the desktop entry's StartupWMClass '$wm_class'"
echo "program: WM_CLASS class $class, the desktop entry's StartupWMClass"
