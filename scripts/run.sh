#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Installs what building and running the program need (not the tests'
# packages), builds only the program and starts it. On a machine without a
# display it shows the window on a virtual one instead, saves a screenshot of
# it, says where, and closes the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh program

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    bash scripts/build.sh --program
    exec ./build/stereogram
fi

echo "There is no display here, so the program runs on a virtual one."
bash scripts/screenshot.sh build/stereogram-screenshot.png
