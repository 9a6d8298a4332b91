#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Runs a command in a root of another Debian release, as a new user of that
# release would:
#
#   bash scripts/debian-root.sh RELEASE [ARCH] [-- COMMAND ...]
#   bash scripts/debian-root.sh --prepare RELEASE [ARCH]
#
# The root is made with mmdebstrap (Debian's packages only), and the packages
# scripts/install-deps.sh names are installed in it. It is kept under
# /var/tmp/stereogram-roots/RELEASE-ARCH (STEREOGRAM_ROOTS=DIR for another
# folder) and made anew once it is a day old or install-deps.sh has changed,
# so the root is at most a day behind the archive. Each run sees the root
# through an overlay whose changes are thrown away when the run ends: every
# run starts from the same root, and nothing a run installs, builds or leaves
# stays in it, but for ccache's cache, kept beside the root so that a later
# run compiles only what changed (scripts/build.sh). The run clones this checkout's HEAD into the root as
# /work/stereogram and runs COMMAND there as root (by default the README's
# test command, `bash scripts/test.sh`). --prepare only makes sure the root
# is there and current, so that CI can make it while other work runs. Needs
# root. Every line it prints itself starts with "[RELEASE/ARCH]", so that a
# log of several roots says which result is whose.
#
# The run is in mount and process namespaces of its own: the overlay, /proc,
# /sys, /dev/pts, /dev/shm and /tmp are mounted only there, none of them is
# the host's (the device nodes are mmdebstrap's own files), and when the
# command ends every process started in the root ends with it and the
# namespace's mounts go away with the namespace. A run's own folder is removed
# only once nothing is mounted below it, as the host sees it. One run or
# preparation of a release and architecture at a time: another waits.
#
# For work on a release: STEREOGRAM_ROOT=DIR uses DIR instead, built there if
# it is not a root yet, and runs in it directly, keeping it (and the packages
# installed in it) afterwards; STEREOGRAM_ROOT_TREE=work then copies the work
# tree as it stands, uncommitted changes included, over the one in the root,
# keeping the root's build directories.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
    echo "usage: bash scripts/debian-root.sh [--prepare] RELEASE [ARCH] [-- COMMAND ...]" >&2
    exit 2
}
prepare_only=0
if [ "${1:-}" = --prepare ]; then
    prepare_only=1
    shift
fi
{ [ $# -lt 1 ] || [ "$1" = -- ]; } && usage
release=$1
shift
arch=$(dpkg --print-architecture)
if [ $# -gt 0 ] && [ "$1" != -- ]; then
    arch=$1
    shift
fi
[ $# -gt 0 ] && [ "$1" = -- ] && shift
[ $# -gt 0 ] || set -- bash scripts/test.sh

tag="[$release/$arch]"
say() { printf '%s %s\n' "$tag" "$*"; }

# Testing moves every day, and a mirror's snapshot of it may be served after
# the date its Release file is valid until; a stable release's Release file is
# still checked, since there a stale one means a mirror left behind.
valid_until=()
case "$release" in
testing | forky | unstable | sid) valid_until=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
esac

if [ "$(id -u)" -ne 0 ]; then
    echo "$tag needs root: it builds a root file system and mounts in it" >&2
    exit 1
fi
if ! command -v mmdebstrap >/dev/null; then
    say "installing mmdebstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

# run_in ROOT COMMAND...: COMMAND as root in ROOT, in namespaces of its own.
# With OVERLAY_OF=BASE, ROOT is first mounted as an overlay of BASE whose
# changes go to ROOT.changes; with CLONE=1 the checkout's HEAD is cloned into
# it as /work/stereogram; with COMPILER_CACHE=DIR, DIR is root's ccache
# cache in it. In the new namespaces the shell below is process 1:
# it reaps what the command leaves orphaned, and when it ends the kernel ends
# every process left in the root. Its mounts exist only in its own mount
# namespace, so no exit path of this script can leave one on the host.
run_in() {
    local root=$1
    shift
    unshare --mount --pid --fork --propagation private -- bash -euc '
        root=$1 overlay_of=$2 clone=$3 checkout=$4 compiler_cache=$5
        shift 5
        if [ -n "$overlay_of" ]; then
            mount -t overlay overlay -o "lowerdir=$overlay_of,upperdir=$root.changes/upper,workdir=$root.changes/work" "$root"
        fi
        if [ -n "$compiler_cache" ]; then
            mkdir -p "$root/root/.cache/ccache"
            mount --bind "$compiler_cache" "$root/root/.cache/ccache"
        fi
        if [ "$clone" = 1 ]; then
            mkdir -p "$root/work"
            rm -rf --one-file-system "$root/work/stereogram"
            git clone --quiet --no-hardlinks "$checkout" "$root/work/stereogram"
        fi
        mount -t proc proc "$root/proc"
        mount -t sysfs -o ro sysfs "$root/sys"
        mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
        mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
        mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
        chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
            CI="${CI:-}" TERM="${TERM:-dumb}" bash -c "cd /work/stereogram 2>/dev/null || cd /; exec \"\$@\"" command "$@"
    ' bash "$root" "${OVERLAY_OF:-}" "${CLONE:-0}" "$PWD" "${COMPILER_CACHE:-}" "$@"
}

# mmdebstrap's root of the release, with resolv.conf to reach the archive.
make_root() {
    local root=$1 started=$SECONDS
    say "building a root in $root"
    rm -rf --one-file-system "$root"
    # dpkg need not sync every file it unpacks: a root cut short is made anew.
    mmdebstrap --quiet --variant=apt --architectures="$arch" --include=ca-certificates,git,locales \
        --dpkgopt=force-unsafe-io "${valid_until[@]}" "$release" "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    say "root built in $((SECONDS - started)) s"
}

mounted_below() { findmnt -rn -o TARGET | awk -v r="$1" '$0 == r || index($0, r "/") == 1'; }

# Removes DIR unless something is still mounted below it; status 1 then.
remove_unmounted() {
    local left
    left=$(mounted_below "$1")
    if [ -n "$left" ]; then
        say "not removing $1: still mounted there:"
        printf '%s\n' "$left" | sed "s|^|$tag   |"
        return 1
    fi
    rm -rf --one-file-system "$1"
}

if [ -n "${STEREOGRAM_ROOT:-}" ]; then
    root=$(realpath -m "$STEREOGRAM_ROOT")
    [ -x "$root/usr/bin/apt-get" ] || make_root "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    [ "$prepare_only" = 1 ] && exit 0
    clone=1
    if [ "${STEREOGRAM_ROOT_TREE:-}" = work ]; then
        command -v rsync >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq rsync >/dev/null
        mkdir -p "$root/work"
        rsync -a --delete --exclude='/build*/' ./ "$root/work/stereogram/"
        clone=0
    fi
    say "running: $*"
    started=$SECONDS
    status=0
    CLONE=$clone run_in "$root" "$@" || status=$?
    say "ended with status $status after $((SECONDS - started)) s"
    exit "$status"
fi

roots=${STEREOGRAM_ROOTS:-/var/tmp/stereogram-roots}
base=$roots/$release-$arch
mkdir -p "$roots"
exec 9>"$base.lock"
flock 9

# What the kept root was made from: the release, the architecture and the
# package list. A root made from another, or more than a day ago, is made anew.
key="$release $arch $(sha256sum scripts/install-deps.sh | cut -d' ' -f1)"
current() {
    [ -x "$base/usr/bin/apt-get" ] && [ -f "$base.key" ] && [ "$(cat "$base.key")" = "$key" ] &&
        [ -n "$(find "$base.key" -mmin -1440)" ]
}
if current; then
    say "using the root made $(date -u -r "$base.key" '+%Y-%m-%d %H:%M') UTC in $base"
else
    started=$SECONDS
    rm -f "$base.key"
    fresh=$base.new
    remove_unmounted "$fresh"
    make_root "$fresh"
    mkdir -p "$fresh/work/stereogram/scripts"
    cp scripts/install-deps.sh "$fresh/work/stereogram/scripts/"
    say "installing the project's packages in it"
    run_in "$fresh" bash -c 'bash scripts/install-deps.sh && apt-get clean' 9>&- | sed "s|^|$tag   |"
    rm -rf "$fresh/work/stereogram"
    remove_unmounted "$base"
    mv "$fresh" "$base"
    echo "$key" >"$base.key"
    say "root ready in $((SECONDS - started)) s"
    # As the test command names its sections, for CI's table.
    printf '==== section "%s" took %d s\n' "making the root" "$((SECONDS - started))"
fi
[ "$prepare_only" = 1 ] && exit 0

run=$(mktemp -d "/var/tmp/stereogram-run-$release-$arch.XXXXXX")
mkdir -p "$run/root" "$run/root.changes/upper" "$run/root.changes/work"
finish() {
    local status=$?
    trap - EXIT INT TERM
    remove_unmounted "$run" || status=1
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

say "running: $*"
started=$SECONDS
status=0
# The lock's descriptor stays out of the root: the tests count the descriptors
# the program starts with.
mkdir -p "$base.ccache"
OVERLAY_OF=$base CLONE=1 COMPILER_CACHE=$base.ccache run_in "$run/root" "$@" 9>&- || status=$?
say "ended with status $status after $((SECONDS - started)) s"
exit "$status"
