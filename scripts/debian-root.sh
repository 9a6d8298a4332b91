#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Runs a command in a fresh Debian root, as a new user of that release would:
#
#   bash scripts/debian-root.sh RELEASE [ARCH] [-- COMMAND ...]
#
# builds the root with mmdebstrap (Debian's packages only) in a folder of its
# own under /var/tmp, clones this checkout's HEAD into it as /work/stereogram,
# and runs COMMAND there as root (by default the README's test command,
# `bash scripts/test.sh`). Needs root. Every line it prints itself starts with
# "[RELEASE/ARCH]", so that a log of several roots says which result is whose.
#
# The root runs in mount and process namespaces of its own: /proc, /sys,
# /dev/pts, /dev/shm and /tmp are mounted in it only there, none of them is
# the host's (the device nodes are mmdebstrap's own files), and when the
# command ends every process started in the root ends with it and the
# namespace's mounts go away with the namespace. The root is removed only
# once nothing is mounted below it, as the host sees it.
#
# For work on a release: STEREOGRAM_ROOT=DIR uses DIR instead, built there if
# it is not a root yet, and keeps it (and the packages installed in it)
# afterwards; STEREOGRAM_ROOT_TREE=work copies the work tree as it stands,
# uncommitted changes included, over the one in the root, keeping the root's
# build directories.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ "$1" = -- ]; then
    echo "usage: bash scripts/debian-root.sh RELEASE [ARCH] [-- COMMAND ...]" >&2
    exit 2
fi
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

# Testing moves every day, and a mirror's snapshot of it may be served after
# the date its Release file is valid until; a stable release's Release file is
# still checked, since there a stale one means a mirror left behind.
valid_until=()
case "$release" in
testing | forky | unstable | sid) valid_until=(--aptopt='Acquire::Check-Valid-Until "false"') ;;
esac
say() { printf '%s %s\n' "$tag" "$*"; }

if [ "$(id -u)" -ne 0 ]; then
    echo "$tag needs root: it builds a root file system and mounts in it" >&2
    exit 1
fi
if ! command -v mmdebstrap >/dev/null; then
    say "installing mmdebstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends mmdebstrap >/dev/null
fi

keep=0
if [ -n "${STEREOGRAM_ROOT:-}" ]; then
    root=$(realpath -m "$STEREOGRAM_ROOT")
    keep=1
else
    root=$(mktemp -d "/var/tmp/stereogram-root-$release-$arch.XXXXXX")
fi

mounted_below() { findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1'; }
finish() {
    local status=$?
    trap - EXIT INT TERM
    if [ "$keep" = 0 ]; then
        local left
        left=$(mounted_below)
        if [ -n "$left" ]; then
            say "not removing $root: still mounted there:"
            printf '%s\n' "$left" | sed "s|^|$tag   |"
            status=1
        else
            rm -rf --one-file-system "$root"
        fi
    fi
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

if [ ! -x "$root/usr/bin/apt-get" ]; then
    say "building a fresh root in $root"
    started=$SECONDS
    rm -rf --one-file-system "$root"
    mmdebstrap --quiet --variant=apt --architectures="$arch" --include=ca-certificates,git,locales \
        "${valid_until[@]}" "$release" "$root"
    say "root built in $((SECONDS - started)) s"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

mkdir -p "$root/work"
if [ "${STEREOGRAM_ROOT_TREE:-}" = work ]; then
    command -v rsync >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq rsync >/dev/null
    rsync -a --delete --exclude='/build*/' ./ "$root/work/stereogram/"
else
    rm -rf --one-file-system "$root/work/stereogram"
    git clone --quiet --no-hardlinks "$PWD" "$root/work/stereogram"
fi

say "running: $*"
started=$SECONDS
status=0
# In the new namespaces the shell below is process 1: it reaps what the
# command leaves orphaned, and when it ends the kernel ends every process left
# in the root. Its mounts exist only in its own mount namespace, so no exit
# path of this script can leave one on the host.
unshare --mount --pid --fork --propagation private -- bash -euc '
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        CI="${CI:-}" TERM="${TERM:-dumb}" bash -c "cd /work/stereogram && exec \"\$@\"" command "$@"
' bash "$root" "$@" || status=$?
say "ended with status $status after $((SECONDS - started)) s"
exit "$status"
