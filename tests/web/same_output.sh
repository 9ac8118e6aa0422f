#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs two programs and fails unless both succeed and print the same, byte for byte; on a
# difference it shows the first lines that differ.
#   same_output.sh COMMAND [ARGUMENTS...] -- COMMAND [ARGUMENTS...]
set -euo pipefail

first=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    first+=("$1")
    shift
done
[ $# -gt 1 ] || { echo "usage: $0 COMMAND... -- COMMAND..." >&2; exit 2; }
shift
second=("$@")

outputs=$(mktemp -d)
trap 'rm -rf "$outputs"' EXIT
"${first[@]}" >"$outputs/first"
"${second[@]}" >"$outputs/second"
if ! cmp -s "$outputs/first" "$outputs/second"; then
    echo "The outputs differ: ${first[*]} (<) against ${second[*]} (>)"
    diff "$outputs/first" "$outputs/second" | cut -c1-400 | head -n 20
    exit 1
fi
echo "Both print the same $(wc -l <"$outputs/first") lines."
