#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the sources (debian/ with debhelper, the
# display-less tests included), then checks it: lintian, the desktop entry, the metainfo, and the
# hardening of the packaged program. The package lands in build/package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests --packaging
out="$root/build/package"

version=$(sed -n 's/^project(linkage VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
packaged=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if [ "${packaged%-*}" != "$version" ]; then
    echo "package.sh: debian/changelog is at $packaged, the project at $version" >&2
    exit 1
fi

echo "== building the package in $out"
rm -rf "$out"
mkdir -p "$out/src"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
    tar -C "$out/src" -xf -
(cd "$out/src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$out/build.log" 2>&1 || {
    tail -n 60 "$out/build.log" >&2
    echo "package.sh: the package build failed; all of it is in $out/build.log" >&2
    exit 1
}
grep -E '^(1?[0-9]+% tests passed|100% tests passed)' "$out/build.log" || true
deb=$(ls "$out"/linkage_*.deb)

echo "== checking $(basename "$deb")"
# lintian warns when it runs as root; it only reads the package, so it runs as nobody then.
as_reader=()
if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rX "$out"
    as_reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp)
fi
"${as_reader[@]}" lintian --fail-on error,warning "$deb"

contents="$out/contents"
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$contents"/usr/share/metainfo/*.metainfo.xml
# Stack clash protection only shows in functions with large frames, which the program has none
# of ("unknown", which passes); Debian 12's toolchain cannot give control-flow integrity.
hardening-check --nocfprotection "$contents/usr/bin/linkage"

echo "Package: $deb"
