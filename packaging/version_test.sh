#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a new version with `./setup version` in a copy of the tree, and checks that it is written
# into every file where a version lives, each with its dated entry and text, and that a version
# that is not newer than the last, or not three numbers, is refused with every file left as it was.
#   packaging/version_test.sh SOURCE_DIR
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/packaging/copy_tree.sh" "$root" "$work/tree"
cd "$work/tree"

status=0
fail() { echo "FAIL: $*"; status=1; }
files=(CMakeLists.txt debian/changelog packaging/org.filonas.Filonas.metainfo.xml.in NEWS)
last=$(sed -n 's/^project(filonas VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
IFS=. read -r major minor patch <<<"$last"
next=$major.$minor.$((patch + 1))
# Ten is newer than nine: versions compare as numbers, not as text.
later=$major.$minor.$((patch + 10))
text='Schools deploy it by policy & keep it <up to date>, in one step'

./setup version "$next" "$text" >/dev/null
day=$(date -u +%F)
grep -q "^project(filonas VERSION $next " CMakeLists.txt || fail "CMakeLists.txt: project() is not $next"
[ "$(dpkg-parsechangelog -S Version)" = "$next" ] || fail "debian/changelog: the top entry is not $next"
dpkg-parsechangelog -S Changes | tr -s ' \n' '  ' | grep -qF "$text" || fail "debian/changelog: the entry lacks its text"
[ "$(dpkg-parsechangelog -S Date | xargs -0 date -u +%F -d)" = "$day" ] || fail "debian/changelog: the entry is not dated today"
[ "$(dpkg-parsechangelog --offset 1 --count 1 -S Version)" = "$last" ] || fail "debian/changelog: the entry for $last went"
python3 - "$next" "$day" "$text" "$last" <<'PY' || status=1
import sys, xml.etree.ElementTree as ET
version, day, text, last = sys.argv[1:]
releases = ET.parse("packaging/org.filonas.Filonas.metainfo.xml.in").getroot().find("releases")
first = releases[0]
got = (first.get("version"), first.get("date"), "".join(first.find("description/p").itertext()))
if got != (version, day, text):
    print("FAIL: the metainfo's first release is", got)
    sys.exit(1)
if releases[1].get("version") != last:
    print("FAIL: the metainfo's release", last, "went")
    sys.exit(1)
PY
sed -n '3p' NEWS | grep -qx "$next ($day)" || fail "NEWS: the first entry is not '$next ($day)'"
sed -n '4,5p' NEWS | tr -s ' \n' '  ' | grep -qF "$text" || fail "NEWS: the entry lacks its text"
grep -qx "$last (.*)" NEWS || fail "NEWS: the entry for $last went"
head -1 packaging/filonas.1.in | grep -qF "\"$(LC_ALL=C date -u '+%B %Y')\" \"filonas @PROJECT_VERSION@\"" ||
    fail "the manual page is not dated this month"

sums=$(sha256sum "${files[@]}")
for refused in "$next" "$last" 0.9.9 "$major.$minor" "$next.1" "v$later" 256.0.0 ""; do
    if ./setup version "$refused" "$text" >/dev/null 2>&1; then
        fail "'$refused' was taken after $next"
    fi
done
[ "$sums" = "$(sha256sum "${files[@]}")" ] || fail "a refused version changed a file"
./setup version "$later" "$text" >/dev/null || fail "$later was refused after $next"
grep -q "^project(filonas VERSION $later " CMakeLists.txt || fail "CMakeLists.txt: project() is not $later"
[ $status -eq 0 ] && echo "PASS: $next and then $later written into ${files[*]}; older and malformed versions refused"
exit $status
