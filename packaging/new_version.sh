#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a new version: writes it into the top CMakeLists.txt's project(), and adds an entry dated
# today, with what changed, to the Debian changelog, the AppStream metainfo's releases and NEWS;
# the manual page is dated this month.
# It refuses a version that is not newer than the last, and commits nothing. Only the entries
# carry today's date; everything built from the commit takes its time from SOURCE_DATE_EPOCH.
#   packaging/new_version.sh X.Y.Z "what changed"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export LC_ALL=C.UTF-8

[ $# -eq 2 ] && [ -n "$2" ] || { echo "usage: ./setup version X.Y.Z \"what changed\"" >&2; exit 2; }
version=$1
text=$2
# Three numbers: Windows' version resource and the MSI take numbers only.
if ! [[ $version =~ ^(0|[1-9][0-9]{0,4})\.(0|[1-9][0-9]{0,4})\.(0|[1-9][0-9]{0,4})$ ]] ||
    [ "${BASH_REMATCH[1]}" -gt 255 ] || [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -gt 65535 ]; then
    echo "A version is three numbers, X.Y.Z (X and Y up to 255, Z up to 65535, as an MSI holds them), not '$version'." >&2
    exit 2
fi

cmakelists=$root/CMakeLists.txt
changelog=$root/debian/changelog
metainfo=$root/packaging/org.filonas.Filonas.metainfo.xml.in
news=$root/NEWS
manual=$root/packaging/filonas.1.in
last=$(sed -n 's/^project(filonas VERSION \([0-9.]*\).*/\1/p' "$cmakelists")
[ -n "$last" ] || { echo "$cmakelists names no project version" >&2; exit 1; }
if ! dpkg --compare-versions "$version" gt "$last"; then
    echo "$version is not newer than the last version, $last." >&2
    exit 1
fi
for file in "$changelog" "$metainfo" "$news"; do
    grep -q "$last" "$file" || { echo "$file has no entry for the last version, $last." >&2; exit 1; }
done

day=$(date -u +%F)
maintainer=$(sed -n '0,/^ -- /s/^ -- \(.*>\)  .*/\1/p' "$changelog")
written=$(mktemp -d)
trap 'rm -rf "$written"' EXIT
# The text as paragraphs' lines, at most 76 characters with their indent.
wrapped() { # first-line prefix, other lines' prefix
    printf '%s\n' "$text" | fold -s -w $((76 - ${#1})) | sed -e 's/ *$//' -e "1s/^/$1/" -e "2,\$s/^/$2/"
}

sed "s/^project(filonas VERSION $last/project(filonas VERSION $version/" "$cmakelists" >"$written/CMakeLists.txt"
sed "1s/^\.TH FILONAS 1 \"[^\"]*\"/.TH FILONAS 1 \"$(LC_ALL=C date -u '+%B %Y')\"/" "$manual" >"$written/manual"

{
    echo "filonas ($version) stable; urgency=medium"
    echo
    wrapped '  * ' '    '
    echo
    echo " -- $maintainer  $(date -u -R)"
    echo
    cat "$changelog"
} >"$written/changelog"

escaped=$(printf '%s' "$text" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g')
# From the environment, where awk leaves backslashes as they are.
version=$version day=$day text=$escaped awk '
    { print }
    /^ *<releases>/ && !done {
        print "    <release version=\"" ENVIRON["version"] "\" date=\"" ENVIRON["day"] "\">"
        print "      <description>"
        print "        <p>" ENVIRON["text"] "</p>"
        print "      </description>"
        print "    </release>"
        done = 1
    }' "$metainfo" >"$written/metainfo"

entry="$version ($day)" text=$(wrapped '  ' '  ') awk '
    /^[0-9]/ && !done { print ENVIRON["entry"]; print ENVIRON["text"]; print ""; done = 1 }
    { print }' "$news" >"$written/NEWS"

# Every file is written only once all are ready.
cat "$written/CMakeLists.txt" >"$cmakelists"
cat "$written/changelog" >"$changelog"
cat "$written/metainfo" >"$metainfo"
cat "$written/NEWS" >"$news"
cat "$written/manual" >"$manual"
echo "Version $version written into CMakeLists.txt, debian/changelog, the metainfo, NEWS and the manual page's date; review and commit them."
