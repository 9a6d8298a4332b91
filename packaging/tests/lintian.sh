#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# lintian on the package built in DIR, pedantic, failing on every tag it finds
# that debian/ does not override, with the reason.
#
#   lintian.sh DIR
#
# lintian 2.122 and later run appstreamcli validate-tree on the package and tag
# any warning, url-homepage-missing included, which the metainfo has on
# purpose where no home page was given. That tag is left out only where
# appstream.sh, run on the same tree, finds nothing but the metainfo's known
# issues: any other problem of the metainfo still fails here.
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
for deb in "$dir"/*.deb; do
    dpkg-deb -x "$deb" "$tree/root"
done
suppressed=()
# Older lintian (2.116) has no such tag, and refuses to suppress an unknown one.
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1 \
    && bash "$here/appstream.sh" validate-tree "$tree/root" >"$tree/appstream.log" 2>&1; then
    suppressed=(--suppress-tags appstream-metadata-validation-failed)
elif [ -s "$tree/appstream.log" ]; then
    cat "$tree/appstream.log"
fi
lintian --display-info --pedantic --fail-on error,warning,info,pedantic "${suppressed[@]}" "$dir"/*.changes
