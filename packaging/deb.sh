#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from debian/ with dpkg-buildpackage, in a copy of the source tree
# (what git would hold of it), and puts filonas_<version>_<arch>.deb into OUT_DIR; with --source,
# the source package too (filonas_<version>.dsc and its tarball), which rebuilds the same .deb.
# Every date is SOURCE_DATE_EPOCH's when it is set, else the changelog's.
#   packaging/deb.sh [--source] SOURCE_DIR OUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
what=-b
if [ "${1:-}" = --source ]; then
    what=
    shift
fi
[ $# -eq 2 ] || { echo "usage: $0 [--source] SOURCE_DIR OUT_DIR" >&2; exit 2; }
root=$(cd "$1" && pwd)
out=$(realpath -m "$2")

# The tools take settings from the environment; these would change the package.
unset DEB_BUILD_OPTIONS DEB_BUILD_PROFILES DH_OPTIONS DH_COMPAT DH_ALWAYS_EXCLUDE DEB_RULES_REQUIRES_ROOT
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS DEB_CFLAGS_APPEND DEB_CXXFLAGS_APPEND DEB_LDFLAGS_APPEND
export DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
# One locale for every tool, whatever the builder's.
export LC_ALL=C.UTF-8
unset LANGUAGE LOCPATH

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
work=$(mktemp -d "${TMPDIR:-/tmp}/filonas-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/filonas-$version
"$here/copy_tree.sh" "$root" "$tree"
# The source tarball keeps the modes it finds: git's, 0644 and 0755, whatever the umask.
chmod -R u+rwX,go+rX,go-w "$tree"

cd "$tree"
# Unsigned: a release signs its repository's index, which names every file's sum.
dpkg-buildpackage $what -us -uc --no-sign -J"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >"$work/log" 2>&1 || {
    cat "$work/log" >&2
    echo "dpkg-buildpackage failed" >&2
    exit 1
}
mkdir -p "$out"
arch=$(dpkg --print-architecture)
files=("filonas_${version}_$arch.deb")
[ -z "$what" ] && files+=("filonas_$version.dsc" "filonas_$version.tar.xz")
for file in "${files[@]}"; do
    cp "$work/$file" "$out/"
    echo "$out/$file"
done
