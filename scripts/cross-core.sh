#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Builds the Qt-free core (the emblem, the random source, the renderer), the
# reference and their unit tests with Debian's cross compilers, and runs the
# tests under qemu's user-mode emulation:
#
#   bash scripts/cross-core.sh [ARCH ...]     (default: i386 arm64 armhf s390x)
#
# 32- and 64-bit, little- and big-endian, x87 and other floating-point units:
# the picture checksums in tests/picturechecksum_test.cpp must come out the
# same on each. Installs the cross compilers and qemu-user-static it needs
# (as root). Builds into build-cross/ARCH.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A triplets=(
    [i386]=i686-linux-gnu [arm64]=aarch64-linux-gnu [armhf]=arm-linux-gnueabihf [armel]=arm-linux-gnueabi
    [s390x]=s390x-linux-gnu [ppc64el]=powerpc64le-linux-gnu [riscv64]=riscv64-linux-gnu
)
declare -A emulators=(
    [i386]=i386 [arm64]=aarch64 [armhf]=arm [armel]=arm [s390x]=s390x [ppc64el]=ppc64le [riscv64]=riscv64
)
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(i386 arm64 armhf s390x)

packages=(qemu-user-static libgtest-dev)
for arch in "${arches[@]}"; do
    [ -n "${triplets[$arch]:-}" ] || { echo "cross-core: no cross compiler known for $arch" >&2; exit 2; }
    packages+=("g++-${triplets[$arch]}")
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "cross-core: missing packages: ${missing[*]}; run this as root, or install them first" >&2
        exit 1
    fi
    echo "cross-core: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

gtest=/usr/src/googletest/googletest
sources=(
    src/figure/constants.cpp src/figure/depth.cpp
    src/render/linktable.cpp src/render/memorysurface.cpp src/render/randomsource.cpp src/render/renderer.cpp
    tests/figure_test.cpp tests/picturechecksum_test.cpp tests/randomsource_test.cpp tests/renderer_test.cpp
    tests/reference_test.cpp
    "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc"
)
# The core's own settings (as cmake/ and src/ give them), warnings as errors.
flags=(-std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)

failed=()
for arch in "${arches[@]}"; do
    started=$SECONDS
    compiler=${triplets[$arch]}-g++
    out=build-cross/$arch
    mkdir -p "$out"
    # Sources and headers alike may have changed: every object afresh.
    compile() {
        local source=$1 object
        object=$out/$(basename "${source%.*}").o
        case "$source" in
        "$gtest"/*) "$compiler" -std=c++20 -O2 -I"$gtest/include" -I"$gtest" -c "$source" -o "$object" ;;
        *) "$compiler" "${flags[@]}" -Isrc -Ireference -Itests -isystem "$gtest/include" -c "$source" -o "$object" ;;
        esac
    }
    rm -f "$out"/*.o "$out/core-tests"
    pids=()
    for source in "${sources[@]}"; do
        compile "$source" &
        pids+=($!)
    done
    built=1
    for pid in "${pids[@]}"; do
        wait "$pid" || built=0
    done
    if [ "$built" = 0 ]; then
        failed+=("$arch (build)")
        continue
    fi
    link_flags=()
    # As src/CMakeLists.txt links the core on x87: each result rounded to a double.
    [ "$arch" = i386 ] && link_flags+=(-mpc64)
    "$compiler" -static -pthread "${link_flags[@]}" "$out"/*.o -o "$out/core-tests"
    echo "==== $arch ($compiler, under qemu-${emulators[$arch]}-static)"
    if "qemu-${emulators[$arch]}-static" "$out/core-tests" --gtest_brief=1; then
        echo "==== $arch: passed in $((SECONDS - started)) s"
    else
        failed+=("$arch")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "cross-core: FAILED on ${failed[*]}"
    exit 1
fi
echo "cross-core: the core's tests passed on ${arches[*]}"
