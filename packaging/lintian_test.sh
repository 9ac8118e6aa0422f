#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a configured build directory, as its `deb` target does, and fails
# on any error or warning that lintian finds in it; informational tags are shown, not failed.
# Usage: packaging/lintian_test.sh <build-dir>
set -eu
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake --build "$build" --target filonas documentation
"$(dirname "$0")/debian/build.sh" "$build" "$out" >/dev/null
lintian --display-info --fail-on error,warning "$out"/*.deb
echo "lintian: no errors, no warnings"
