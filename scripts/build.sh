#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Configures and builds into build/:
#
#   bash scripts/build.sh             everything (the preset "default")
#   bash scripts/build.sh --program   only build/stereogram, which needs no test
#                                     library: a build/ not configured yet gets
#                                     the preset "program", one configured
#                                     already keeps its settings
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --program ]; then
    if [ -f build/CMakeCache.txt ]; then
        cmake build >/dev/null
    else
        cmake --preset program >/dev/null
    fi
    cmake --build build --target stereogram -j"$(nproc)"
else
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$(nproc)"
fi
