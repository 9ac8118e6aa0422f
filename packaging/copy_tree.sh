#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Copies a source tree without git's folder and without what .gitignore names (build folders,
# web/node_modules, ...): what a checkout of it would hold, for a tree that has no git.
#   packaging/copy_tree.sh SOURCE_DIR DEST_DIR
set -euo pipefail
root=$1
dest=$2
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
mkdir -p "$dest"
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$dest" -xf -
