#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the tree says under which licence it is, in its header or in .reuse/dep5.
#   packaging/licences_test.sh SOURCE_DIR
# reuse skips what git ignores only in a git checkout; in a tree without git (a source archive,
# or a machine without git) it would read every build folder and web/node_modules, so there it
# reads a copy of the tree without what .gitignore names.
set -euo pipefail
root=$1
if command -v git >/dev/null && git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    exec reuse --root "$root" lint
fi

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
excludes=(--exclude=./.git)
while read -r line; do
    case $line in '' | '#'*) continue ;; esac
    pattern=${line%/}
    # As git reads it: a pattern with a slash is from the top of the tree; one without, any name.
    case $pattern in
    */*) excludes+=(--anchored "--exclude=./${pattern#/}") ;;
    *) excludes+=(--no-anchored "--exclude=$pattern") ;;
    esac
done <"$root/.gitignore"
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$copy" -xf -
reuse --root "$copy" lint
