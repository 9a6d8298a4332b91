#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Configures and builds:
#
#   bash scripts/build.sh             everything into build/ (the preset "default")
#   bash scripts/build.sh --program   only build/stereogram, which needs no test
#                                     library: a build/ not configured yet gets
#                                     the preset "program", one configured
#                                     already keeps its settings
#   bash scripts/build.sh --sanitize  everything with clang and the sanitizers
#                                     into build-sanitize/ (the preset "sanitize")
#
# Where ccache is installed (the tests' tools include it), every compile goes
# through it, so that sources compiled before, in this checkout or another,
# take their objects from its cache. The Debian package's builds never do:
# they build as a packager does, and the reproducibility check compares two
# real compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=)
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # An object is the same wherever the checkout lies; Qt's precompiled
    # headers are used as they are, and a header is known by its contents
    # whatever its time (a fresh clone's files are all new).
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    ccache --zero-stats >/dev/null
fi
case "${1:-}" in
--program)
    if [ -f build/CMakeCache.txt ]; then
        cmake build "${launcher[@]}" >/dev/null
    else
        cmake --preset program "${launcher[@]}" >/dev/null
    fi
    cmake --build build --target stereogram -j"$(nproc)"
    ;;
--sanitize)
    # A sanitizer build configured with another compiler, as older checkouts
    # did with gcc: on finding the compiler changed, CMake would start the
    # cache afresh without the preset's settings.
    if [ -f build-sanitize/CMakeCache.txt ] &&
        ! grep -q '^CMAKE_CXX_COMPILER:.*clang++$' build-sanitize/CMakeCache.txt; then
        cmake --preset sanitize --fresh "${launcher[@]}" >/dev/null
    fi
    cmake --preset sanitize "${launcher[@]}" >/dev/null
    cmake --build --preset sanitize -j"$(nproc)"
    ;;
*)
    cmake --preset default "${launcher[@]}" >/dev/null
    cmake --build --preset default -j"$(nproc)"
    ;;
esac
if command -v ccache >/dev/null; then
    ccache --print-stats | awk -F'\t' '
        $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
        $1 == "cache_miss" { misses = $2 }
        END { printf "ccache: %d compile(s) taken from the cache, %d made\n", hits, misses }'
fi
