#!/usr/bin/env bash
# Fails when a library or program of ours calls a GL or GLU function that the recorder does not
# define: the recorder defines exactly the allowed set. Linking cannot catch it by itself, since
# QtGui brings the whole of libOpenGL along. GLX's functions (glX…) bind GL to the X window
# system, as Windows' wgl… functions do, and are not GL calls: they are left out.
#   gl_calls_check.sh NM RECORDER_LIBRARY FILE...
set -euo pipefail
nm=$1 recorder=$2
shift 2

allowed=$("$nm" -P --defined-only "$recorder" | awk '$2 == "T" && $1 ~ /^glu?[A-Z]/ { print $1 }' |
    sort -u)
if [ -z "$allowed" ]; then
    echo "$recorder defines no GL function" >&2
    exit 1
fi

status=0
for file in "$@"; do
    # nm prints "library.a[member.o]: name U …" or "program: name U …"
    while read -r where name; do
        if ! grep -qx "$name" <<<"$allowed"; then
            echo "${where%:} calls $name, which is not in the allowed set" >&2
            status=1
        fi
    done < <("$nm" -P -A -u "$file" | awk '$2 ~ /^glu?[A-Z]/ && $2 !~ /^glX/ { sub(/@.*/, "", $2); print $1, $2 }')
done
exit $status
