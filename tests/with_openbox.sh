#!/usr/bin/env bash
# Runs a command with openbox managing the windows of $DISPLAY, and stops openbox afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

openbox --sm-disable --config-file "$here/openbox/rc.xml" &
wm=$!
trap 'kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null || true' EXIT

# Managing once the root names a check window that names itself (a stale name from an earlier
# manager fails the second test). Openbox exits at once if another manager runs.
check() { xprop "$@" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# //p'; }
for ((tries = 0; ; ++tries)); do
    id=$(check -root)
    if [ -n "$id" ] && [ "$(check -id "$id")" = "$id" ]; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null || ((tries > 400)); then
        echo "openbox did not start managing the display" >&2
        exit 1
    fi
    sleep 0.025
done
"$@"
