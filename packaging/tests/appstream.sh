#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The stereogram authors
# SPDX-License-Identifier: MIT

# Validates AppStream metadata as appstreamcli does, pedantic hints included,
# and passes only when it reports nothing at all but these two issues, which
# the program's metainfo has on purpose:
#   url-homepage-missing (AppStream 1.0, a warning), and only where no
#     metainfo names a home page: the project has none yet, and a build names
#     one only when it is given at configure time, never a made-up one.
#   unknown-tag developer (AppStream 0.16, an info): the developer element,
#     which AppStream 1.0 asks for, is newer than 0.16's validator.
#
#   appstream.sh validate FILE
#   appstream.sh validate-tree ROOT
set -uo pipefail
command=$1 target=$2
case $command in
    validate) metainfo=("$target") ;;
    validate-tree) metainfo=("$target"/usr/share/metainfo/*.xml) ;;
    *) echo "usage: appstream.sh validate FILE | validate-tree ROOT" >&2; exit 2 ;;
esac

output=$(appstreamcli "$command" --no-net --pedantic "$target" 2>&1)
status=$?
printf '%s\n' "$output"

# validate-tree heads each file's issues with the file's name and indents them.
accepted='^ *I: [^ ]+: unknown-tag developer$'
grep -qs '<url type="homepage">' "${metainfo[@]}" || accepted+='|^ *W: [^ ]+: url-homepage-missing$'
for file in "${metainfo[@]}"; do
    name=${file##*/}
    accepted+="|^${name//./\\.}\$"
done
verdict='^(✔ |✘ )?Validation (was successful|failed)'
unexpected=$(grep -vE "$accepted|$verdict|^$" <<<"$output")
if [ -n "$unexpected" ]; then
    echo "FAIL: appstreamcli reports more than the metainfo's known issues:"
    printf '%s\n' "$unexpected"
    exit 1
fi
# A validator that ends without its verdict, or fails with no issue to name,
# has not validated anything.
grep -qE "$verdict" <<<"$output" || { echo "FAIL: appstreamcli gave no verdict (status $status)"; exit 1; }
if [ "$status" -ne 0 ] && ! grep -qE '^ *[EW]: ' <<<"$output"; then
    echo "FAIL: appstreamcli ended with status $status"
    exit 1
fi
echo "valid but for the known issues"
