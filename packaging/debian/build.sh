#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs what a built build directory installs into filonas_<version>_<arch>.deb with Debian's own
# tools, in the order a package's rules run them: stripped by dh_strip, modes set by dh_fixperms,
# the libraries it needs found by dh_shlibdeps, the control file made by dpkg-gencontrol, the
# sums by dh_md5sums, packed by dpkg-deb owned by root and dated no later than SOURCE_DATE_EPOCH
# (else the changelog's date), so that the same build gives the same bytes.
#   packaging/debian/build.sh BUILD_DIR OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
out=$(realpath -m "$2")

# The tools take settings from the environment; these would change the package. It is built as
# dpkg-buildpackage builds a package whose control file says Rules-Requires-Root: no.
unset DEB_BUILD_OPTIONS DEB_BUILD_PROFILES DH_OPTIONS DH_COMPAT DH_ALWAYS_EXCLUDE
export DEB_RULES_REQUIRES_ROOT=no
# One locale for every tool, whatever the builder's.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
cp "$build/packaging/control" "$build/packaging/changelog" "$work/debian/"
DESTDIR=$work/debian/filonas cmake --install "$build" --prefix /usr >/dev/null
# The faces that stand in for the designed fonts are not found from the program, and without them
# the screens lose their look.
awk '!/^#/ && NF { printf "%s%s", n++ ? ", " : "fonts:Depends=", $1 } END { print "" }' \
    "$here/../fonts.list" >"$work/debian/filonas.substvars"

cd "$work"
dh_strip --no-automatic-dbgsym
dh_fixperms
dh_shlibdeps
dh_gencontrol
dh_md5sums
mkdir -p "$out"
# One compressor thread: xz splits its stream differently when it has more.
dh_builddeb --destdir="$out" -- --threads-max=1 -Zxz >/dev/null
echo "$out/filonas_$(dpkg-parsechangelog -S Version)_$(dpkg --print-architecture).deb"
