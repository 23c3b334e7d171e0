#!/usr/bin/env bash
# Installs a built package with apt into a fresh minimal system of this machine's Debian release
# and checks it there as a user meets it: the package alone, with no more than its Depends, must
# start the installed program on X11 (its window with the scene and changing readouts, in the
# form's font) and natively on Wayland; its man page, desktop entry and metainfo must read right
# where they are installed; and removing it must leave nothing behind.
#   check-installed.sh PACKAGE.deb
#
# The minimal system is a debootstrap chroot. Its base is made once per release and architecture
# and kept in /var/cache/linkage-check/ (with the packages apt downloaded into it): a machine-wide
# cache, since it outlives every checkout and build folder on the machine, and a fresh clone
# would otherwise pay for the whole bootstrap again. Each run works on a copy of the base, and
# refreshes the base when it is more than a week old. The X server and the compositor run on this
# machine with their sockets shared into the chroot, so that nothing but the package's own
# Depends is there when the program starts.
set -euo pipefail
trap 'echo "check-installed.sh: line $LINENO failed: $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
fail() {
    echo "check-installed.sh: $*" >&2
    exit 1
}
[ $# -eq 1 ] && [ -f "$1" ] || fail "usage: check-installed.sh PACKAGE.deb"
[ "$(id -u)" -eq 0 ] || fail "debootstrap, chroot and mount need root: run it as root or with sudo"
deb=$(realpath "$1")
package=$(dpkg-deb -f "$deb" Package)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$arch" = "$(dpkg --print-architecture)" ] ||
    fail "$(basename "$deb") is for $arch; the installed-system check runs native packages only"
release=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
[ -n "$release" ] || fail "/etc/os-release names no release"

# The chroot's apt reads the Debian archives this machine's apt reads (the release, its updates
# and its security archive), so that what the package was built against can be installed there.
sources() {
    # shellcheck disable=SC2016 # apt's own placeholders
    apt-get indextargets --format '$(ORIGIN)|$(REPO_URI)|$(RELEASE)|$(COMPONENT)' \
        'Identifier: Packages' | awk -F'|' '$1 == "Debian"' | sort -u
}
[ -n "$(sources)" ] || apt-get update -qq
mirror=$(sources | awk -F'|' -v release="$release" '$3 == release { print $2; exit }')
[ -n "$mirror" ] || fail "this machine's apt reads no Debian archive of $release"
sources_list() {
    sources | awk -F'|' '{ print "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " \
        $2 " " $3 " " $4 }'
}

cache=/var/cache/linkage-check/$release-$arch
mkdir -p "$cache/archives/partial"
exec 9>"$cache.lock"
flock 9 # one check at a time uses a base and its downloads

step_started=$SECONDS
step() {
    echo "  ${1} ($((SECONDS - step_started)) s)"
    step_started=$SECONDS
}

if [ ! -f "$cache/base/.complete" ] || [ -n "$(find "$cache/base/.complete" -mtime +7)" ]; then
    echo "Installed-system check: bootstrapping a minimal $release system into $cache (once a week)"
    rm -rf --one-file-system "$cache/base.new"
    debootstrap --variant=minbase --arch="$arch" --cache-dir="$cache/archives" \
        "$release" "$cache/base.new" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
        tail -n 20 "$cache/debootstrap.log" >&2
        fail "debootstrap failed; all of it is in $cache/debootstrap.log"
    }
    sources_list >"$cache/base.new/etc/apt/sources.list"
    chroot "$cache/base.new" apt-get update -qq
    chroot "$cache/base.new" apt-get clean
    touch "$cache/base.new/.complete"
    rm -rf --one-file-system "$cache/base"
    mv "$cache/base.new" "$cache/base"
    step "bootstrapped"
fi

# A check that was killed outright (so that its exit trap never ran) may have left its copy with
# the machine's /dev, /proc and /sys still mounted in it; with the lock held, every such copy is
# one of those.
unmount_below() { # folder: unmounts everything below it, innermost first
    local target
    while read -r target; do
        umount "$target" 2>/dev/null || umount -l "$target" || true
    done < <(awk -v below="$1/" 'index($2, below) == 1 { print $2 }' /proc/self/mounts | sort -r)
}
remove_copy() { # folder
    unmount_below "$1"
    # Never remove a tree that still reaches into the machine's own /dev, /proc or /sys.
    if grep -q " $1/" /proc/self/mounts; then
        echo "check-installed.sh: $1 is still mounted on; left in place" >&2
    else
        rm -rf --one-file-system "$1"
    fi
}
for stale in /var/tmp/linkage-check.*; do
    [ ! -d "$stale" ] || remove_copy "$stale"
done

work=$(mktemp -d /var/tmp/linkage-check.XXXXXX)
root=$work/root
cleanup() {
    local status=$?
    remove_copy "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
mount_into() { # mount options..., target inside the chroot
    local target=$root${*: -1}
    mkdir -p "$target"
    mount "${@:1:$#-1}" "$target"
}

echo "Installed-system check of $(basename "$deb") in a fresh minimal $release system"
cp -a "$cache/base" "$root"
rm "$root/.complete"
cp /etc/resolv.conf "$root/etc/resolv.conf"
sources_list >"$root/etc/apt/sources.list" # as this machine's apt reads them today
mount_into -t proc proc /proc
mount_into --bind /dev /dev
mount_into --bind /dev/pts /dev/pts
mount_into -t tmpfs -o mode=1777 tmpfs /dev/shm
mount_into --bind -o ro /sys /sys
mount_into --bind "$cache/archives" /var/cache/apt/archives
mkdir -p "$root/run/check" /tmp/.X11-unix
chmod 700 "$root/run/check"
mount_into --bind /tmp/.X11-unix /tmp/.X11-unix
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
apt_in_root() {
    in_root apt-get -q -y -o Dpkg::Use-Pty=0 --no-install-recommends "$@" >>"$work/apt.log" 2>&1 || {
        tail -n 30 "$work/apt.log" >&2
        fail "apt-get $* failed in the chroot"
    }
}
# What the system holds before the package: the check after its removal compares against it.
# apt's and dpkg's own records and logs are not the package's, nor what the program's runs leave
# in their home and runtime folders (below /tmp and /run).
files_of_system() {
    (cd "$root" && find . -xdev \( -path ./var/lib/apt -o -path ./var/lib/dpkg -o \
        -path ./var/cache/apt -o -path ./var/cache/debconf -o -path ./var/log -o \
        -path ./tmp -o -path ./run \) -prune -o -print) | sort
}
apt_in_root update
step "package lists updated"
files_of_system >"$work/files-before"
cp "$deb" "$root/tmp/"
apt_in_root install "/tmp/$(basename "$deb")"
step "installed with its Depends alone: $(grep -c '^Setting up ' "$work/apt.log") packages set up"

bash "$here/check-installed-program.sh" "$root" "$work" "$package" || exit 1
step "the installed program started on X11 and Wayland"

# The man page as man finds and shows it in the installed system's manual (by this machine's
# man-db: the chroot holds no more than the package and its Depends).
man=$(MANPATH=$root/usr/share/man MANWIDTH=80 man "$package" 2>"$work/man.err") ||
    fail "man $package failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man $package warned: $(cat "$work/man.err")"
placeholders=$(grep -o '@[A-Za-z_]*@' <<<"$man" | sort -u | tr '\n' ' ' || true)
[ -z "$placeholders" ] || fail "the installed man page shows unexpanded placeholders: $placeholders"
grep -q "^NAME" <<<"$man" || fail "the installed man page has no NAME section"
step "man $package: $(wc -l <<<"$man") lines, every placeholder expanded"

# The minimal system was made without recommended packages; apt would keep what the package
# brought where a package of the base recommends it (Debian 13's libc6 recommends libidn2-0),
# which a user's system, with recommendations installed, holds anyway.
apt_in_root -o APT::AutoRemove::RecommendsImportant=false -o APT::AutoRemove::SuggestsImportant=false \
    purge --autoremove "$package"
left=$(comm -13 "$work/files-before" <(files_of_system))
[ -z "$left" ] || fail "removing $package (purge, with what it brought) left behind: $left"
step "removed: nothing left behind"
echo "Installed-system check: passed"
