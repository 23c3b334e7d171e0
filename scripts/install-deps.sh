#!/usr/bin/env bash
# Installs the packages of scripts/packages.txt that are missing, with apt-get (as root or
# through sudo). With --tests, also those of scripts/tests.txt; with --packaging, also those of
# scripts/packaging.txt, without recommendations.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing_of() {
    local package
    grep -v -E '^\s*(#|$)' "$1" | while read -r package; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'
        then
            echo "$package"
        fi
    done
}

lists=("$here/packages.txt")
lean=()
for option in "$@"; do
    case $option in
    --tests) lists+=("$here/tests.txt") ;;
    --packaging) mapfile -t lean < <(missing_of "$here/packaging.txt") ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
missing=()
for list in "${lists[@]}"; do
    mapfile -t -O "${#missing[@]}" missing < <(missing_of "$list")
done
[ ${#missing[@]} -eq 0 ] && [ ${#lean[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# apt's machine-readable status, one line per tenth of the way for downloading and for unpacking
# and setting up, instead of hundreds of lines or none.
progress() {
    awk -F: '
        /^dlstatus:/ { stage = "downloading" }
        /^pmstatus:/ { stage = "installing" }
        stage != "" {
            tenth = int($3 / 10) * 10
            if (stage != shown || tenth > last) {
                printf "  %s %3d%%\n", stage, tenth
                fflush()
                shown = stage; last = tenth
            }
            stage = ""
        }'
}

install() { # recommends|lean, packages
    local recommends=()
    [ "$1" = lean ] && recommends=(--no-install-recommends)
    shift
    echo "Installing $# packages, with what they need: $*"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${recommends[@]}" \
        -o APT::Status-Fd=3 "$@" 3>&1 >/dev/null | progress
}

echo "Updating the package lists (apt-get update)"
"${sudo[@]}" apt-get update -qq
[ ${#missing[@]} -eq 0 ] || install recommends "${missing[@]}"
[ ${#lean[@]} -eq 0 ] || install lean "${lean[@]}"
echo "Packages installed"
