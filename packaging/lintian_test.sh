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
