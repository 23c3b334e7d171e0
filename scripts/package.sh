#!/usr/bin/env bash
# Builds the Debian package from a clean copy of the sources (debian/ with debhelper, the
# display-less tests included), then checks it: lintian, the desktop entry, the metainfo, and the
# hardening of the packaged program; then installs it into a fresh minimal system and starts it
# there (scripts/check-installed.sh). The package lands in build/package/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Qt's build tools, like Qt itself, want a UTF-8 character encoding, and Qt 6.8's say so in four
# lines on a machine where no locale is set at all.
[ -n "${LC_ALL:-}${LC_CTYPE:-}${LANG:-}" ] || export LC_CTYPE=C.UTF-8
"$root/scripts/install-deps.sh" --tests --packaging
out="$root/build/package"

version=$(sed -n 's/^project(linkage VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
packaged=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if [ "${packaged%-*}" != "$version" ]; then
    echo "package.sh: debian/changelog is at $packaged, the project at $version" >&2
    exit 1
fi

echo "== Debian package: building it in ${out#"$root"/}, its display-less tests included (about a minute)"
rm -rf "$out"
mkdir -p "$out/src"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude=./.cache -cf - . |
    tar -C "$out/src" -xf -
(cd "$out/src" && dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$out/build.log" 2>&1 || {
    tail -n 60 "$out/build.log" >&2
    echo "package.sh: the package build failed; all of it is in $out/build.log" >&2
    exit 1
}
grep -E '^[0-9]+% tests passed' "$out/build.log" || true
deb=$(ls "$out"/linkage_*.deb)

echo "== Debian package: lintian on $(basename "$deb")"
# lintian warns when it runs as root; it only reads the package, so it runs as nobody then, on a
# copy nobody can reach (the checkout may lie in a private folder such as root's home).
if [ "$(id -u)" -eq 0 ]; then
    reader=$(mktemp -d)
    trap 'rm -rf "$reader"' EXIT
    chmod 755 "$reader"
    install -m 644 "$deb" "$reader/"
    (cd / && setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp \
        lintian --fail-on error,warning "$reader/$(basename "$deb")")
else
    lintian --fail-on error,warning "$deb"
fi

contents="$out/contents"
dpkg-deb -x "$deb" "$contents"
echo "== Debian package: desktop entry and metainfo"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$contents"/usr/share/metainfo/*.metainfo.xml
echo "== Debian package: the names the desktop knows the program by"
"$root/scripts/check-identity.sh" "$contents"
echo "== Debian package: hardening of the packaged program"
# Stack clash protection only shows in functions with large frames, which the program has none
# of ("unknown", which passes).
"$root/scripts/hardening.sh" "$contents/usr/bin/linkage"
echo "== Debian package: installed into a fresh minimal system and started there"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" "$root/scripts/check-installed.sh" "$deb"

echo "Debian package: built and checked: ${deb#"$root"/}"
echo "Install it with: sudo apt install ./${deb#"$root"/}"
