#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the web page into build-web/site/, or into the folder given: static files only, to put
# on any web host as they are.
#   web/build.sh [SITE_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=$(realpath -m "${1:-$root/build-web/site}")

# Built beside the old site and put in its place at the end, so a server never sees half a site.
fresh=$site.new
rm -rf "$fresh"
mkdir -p "$fresh"
"$root/web/module/build.sh" "$fresh"
/usr/bin/python3 "$root/web/build_site.py" "$fresh"
rm -rf "$site"
mv "$fresh" "$site"
echo "$site"
