#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the Windows packages' sizes and the program's start-up under wine against a bare Qt
# window built the same way, interleaved in one run. Run packaging/windows/build.sh first.
#   packaging/windows/figures.sh [runs, default 15]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FILONAS_WINDOWS_BUILD:-$root/build-windows}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$out/cmake/CMakeCache.txt")
name=filonas-$version-windows-x86_64

echo "== sizes"
for file in "$out/$name.zip" "$out/$name-setup.exe"; do
    printf '%-44s %6.1f MB\n' "$(basename "$file")" "$(stat -c %s "$file" | awk '{ print $1 / 1048576 }')"
done
printf '%-44s %6.1f MB\n' "$name/ (unpacked)" "$(du -sk "$out/$name" | awk '{ print $1 / 1024 }')"

work=$(mktemp -d /tmp/filonas-figures.XXXXXX)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
# The bare window beside the program, so that both load the same DLLs from the same folder.
cp -r "$out/$name" "$work/program"
x86_64-w64-mingw32-strip --strip-unneeded -o "$work/program/startup_floor.exe" "$out/cmake/startup_floor.exe"
. "$here/wine_prefix.sh"
make_wine_prefix "$work"

echo "== start-up under wine"
/usr/bin/python3 "$root/bench/startup.py" --wine "$work/program" --runs "${1:-15}"
