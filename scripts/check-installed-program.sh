#!/usr/bin/env bash
# The part of the installed-system check that reads the installed desktop entry and metainfo and
# starts the installed program, as its desktop entry says, in a chroot that holds the package and
# its Depends: on an X server of this machine, whose screen it reads back, and on a headless
# Wayland compositor of this machine. Called by check-installed.sh with the mounts in place.
#   check-installed-program.sh CHROOT WORK-FOLDER PACKAGE
set -euo pipefail
trap 'echo "check-installed-program.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
root=$1 work=$2 package=$3
fail() {
    echo "check-installed.sh: $*" >&2
    exit 1
}
# Started without a function or subshell between, so that the program keeps the pid $! gives.
basic_env=(env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp/home XDG_CACHE_HOME=/tmp/home/.cache
    LANG=C.UTF-8)
mkdir -p "$root/tmp/home"
in_root() { chroot "$root" "${basic_env[@]}" "$@"; }
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/window-screen.sh"

# The desktop entry and the metainfo, as the installed system holds them.
mapfile -t entries < <(in_root dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$')
[ ${#entries[@]} -eq 1 ] || fail "the package installs not one desktop entry: ${entries[*]}"
entry=$root${entries[0]}
desktop_id=$(basename "$entry" .desktop)
value() { sed -n "s/^$1=//p" "$entry"; }
exec_line=$(value Exec)
command=${exec_line%% *}
! grep -q '%[A-Za-z]' <<<"$exec_line" ||
    fail "the program takes no files or addresses, but Exec passes them: $exec_line"
installed=$(in_root sh -c "command -v '$command'") ||
    fail "Exec=$exec_line: '$command' is not on the installed system's PATH"
owner=$(in_root dpkg -S "$installed" 2>/dev/null || true)
[ "${owner%%:*}" = "$package" ] || fail "Exec=$exec_line runs $installed, not $package's"
[ "$(value Terminal)" = false ] || fail "Terminal=$(value Terminal): the program opens a window of its own"
icon=$(value Icon)
[ -n "$(find "$root/usr/share/icons/hicolor" -path "*/apps/$icon.*" 2>/dev/null)" ] ||
    fail "Icon=$icon: no such icon in the installed icon theme"
categories=$(value Categories)
# A desktop's menu files the entry by its registered main categories.
grep -q -E '(^|;)(AudioVideo|Audio|Video|Development|Education|Game|Graphics|Network|Office|Science|Settings|System|Utility)(;|$)' \
    <<<"$categories" || fail "Categories=$categories: no main category, so no menu shows the entry"
echo "  desktop entry $desktop_id.desktop: Exec=$exec_line runs $installed; Icon=$icon; Terminal=false; Categories=$categories"

metainfo=$root/usr/share/metainfo/$desktop_id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo installed for $desktop_id"
tag() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo" | head -n 1; }
[ "$(tag id)" = "$desktop_id" ] || fail "the metainfo's id '$(tag id)' is not $desktop_id"
[ -f "$root/usr/share/applications/$(tag launchable)" ] ||
    fail "the metainfo launches '$(tag launchable)', which is not installed"
[ "$(in_root sh -c "command -v '$(tag binary)'")" = "$installed" ] ||
    fail "the metainfo provides the binary '$(tag binary)', which is not $installed"
metainfo_categories=$(sed -n 's:.*<category>\(.*\)</category>.*:\1;:p' "$metainfo" | tr -d '\n')
[ "$metainfo_categories" = "$categories" ] ||
    fail "the metainfo's categories '$metainfo_categories' are not the desktop entry's '$categories'"
echo "  metainfo $(tag id): launches $(tag launchable), provides $(tag binary), categories $metainfo_categories"

# X11: a server of this machine, and the program started by its desktop entry's command.
start_screen "$work"
chroot "$root" "${basic_env[@]}" DISPLAY="$display" XDG_RUNTIME_DIR=/run/check LIBGL_ALWAYS_SOFTWARE=1 \
    sh -c "exec $exec_line" >"$work/x11.out" 2>"$work/x11.err" &
program=$!
pids+=("$program")
said() { head -c 2000 "$1"; }
wait_for "the window" "$program" window_viewable ||
    fail "the program ended without a window; it said: $(said "$work/x11.err")"
find_window
wait_for "the scene" "$program" scene_drawn ||
    fail "the program ended before it drew its scene; it said: $(said "$work/x11.err")"
wait_for "changing readouts" "$program" readouts_change ||
    fail "the program ended while its readouts were read; it said: $(said "$work/x11.err")"
# The form's font is Wine's Tahoma, drawn from its file; a missing font package leaves the
# boxes in a fallback font.
fonts=$(awk -v root="$root" '$6 ~ /\.(ttf|otf|pfb|pcf)(\.gz)?$/ { print substr($6, length(root) + 1) }' \
    "/proc/$program/maps" | sort -u)
grep -q '^/usr/share/wine/fonts/tahoma\.ttf$' <<<"$fonts" ||
    fail "the boxes are not drawn in the form's font (Tahoma); the program reads: ${fonts:-no font file}"
kill -0 "$program" 2>/dev/null || fail "the program ended; it said: $(said "$work/x11.err")"
[ ! -s "$work/x11.err" ] || fail "the program, on X11, said: $(said "$work/x11.err")"
echo "  X11: window Form1 at ($left, $top), scene $(scene_colours), three readout pictures, font $(grep tahoma <<<"$fonts")"
kill "$program"
wait "$program" 2>/dev/null || true

# Wayland: a headless compositor of this machine, its socket in the chroot's runtime folder; the
# program started as on a Wayland desktop with no X server. The client's side of the protocol
# shows its app id and the frames it hands over.
XDG_RUNTIME_DIR=$root/run/check weston --backend=headless-backend.so --use-pixman --socket=wayland-0 \
    --width=640 --height=560 >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for "weston" "${pids[-1]}" test -S "$root/run/check/wayland-0" ||
    fail "weston did not start: $(cat "$work/weston.log")"
chroot "$root" "${basic_env[@]}" XDG_RUNTIME_DIR=/run/check WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland \
    LIBGL_ALWAYS_SOFTWARE=1 WAYLAND_DEBUG=client sh -c "exec $exec_line" \
    >"$work/wayland.out" 2>"$work/wayland.log" &
program=$!
pids+=("$program")
frames() { grep -c 'wl_surface[@#][0-9]*\.commit()' "$work/wayland.log" || true; }
handed_over() { [ "$(frames)" -ge 20 ]; }
wait_for "frames on Wayland" "$program" handed_over ||
    fail "the program ended on Wayland; it said: $(grep -v '^\[' "$work/wayland.log" | head -c 2000)"
app_id=$(sed -n 's/.*xdg_toplevel[@#][0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$work/wayland.log" | head -n 1)
[ "$app_id" = "$desktop_id" ] || fail "on Wayland the app id is '$app_id', not $desktop_id"
said_there=$(grep -v "^\[" "$work/wayland.log" | head -c 2000 || true)
[ -z "$said_there" ] || fail "the program, on Wayland, said: $said_there"
echo "  Wayland: app id $app_id, $(frames) surface commits"
