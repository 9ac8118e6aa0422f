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
"$(dirname "$0")/copy_tree.sh" "$root" "$copy"
reuse --root "$copy" lint
