#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package and its source package from the source tree, as a release does, and
# fails on any error or warning that lintian finds in either; informational tags are shown, not
# failed.
# Usage: packaging/lintian_test.sh <source-dir>
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$(dirname "$0")/deb.sh" --source "$1" "$out" >/dev/null
lintian --display-info --fail-on error,warning "$out"/*.dsc "$out"/*.deb
echo "lintian: no errors, no warnings, on the source package and the .deb"

# The home page and maintainer that both packages and debian/ name are the build's settings, which
# the metainfo and the About screen show.
status=0
default() { sed -n "s/^ *set($2 \"\([^\"]*\)\".*/\1/p" "$1/CMakeLists.txt" "$1/packaging/CMakeLists.txt"; }
homepage=$(default "$1" FILONAS_HOMEPAGE)
maintainer="$(default "$1" FILONAS_AUTHOR_NAME) <$(default "$1" FILONAS_CONTACT_ADDRESS)>"
deb=$(ls "$out"/*.deb)
dsc=$(ls "$out"/*.dsc)
metainfo=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/metainfo/org.filonas.Filonas.metainfo.xml)
field() { sed -n "s/^$1: //p" "$2"; }
while IFS='|' read -r what said wanted; do
    [ "$said" = "$wanted" ] || { echo "FAIL: $what is '$said', not '$wanted'"; status=1; }
done <<EOF
the metainfo's home page|$(printf '%s\n' "$metainfo" | sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p')|$homepage
the .deb's Homepage|$(dpkg-deb -f "$deb" Homepage)|$homepage
the source package's Homepage|$(field Homepage "$dsc")|$homepage
debian/copyright's Source|$(field Source "$1/debian/copyright")|$homepage
the .deb's Maintainer|$(dpkg-deb -f "$deb" Maintainer)|$maintainer
the source package's Maintainer|$(field Maintainer "$dsc")|$maintainer
debian/copyright's Upstream-Contact|$(field Upstream-Contact "$1/debian/copyright")|$maintainer
the last changelog entry's maintainer|$(dpkg-parsechangelog -l "$1/debian/changelog" -S Maintainer)|$maintainer
EOF
[ $status -eq 0 ] && echo "Home page $homepage and maintainer $maintainer, as the settings have them, everywhere"
exit $status
