#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the release twice, as two honest builders would, and fails unless both give the same
# bytes. Between the two builds everything changes that may: the folder built in, the home
# folder, the umask, the time zone, the locale, the number of jobs, and the time (they run one
# after the other). Any difference is explained by diffoscope. The Debian package's folders and
# files must also have the modes Debian gives them, under the second build's umask 027.
# The source archive, the Debian package and the site; the Windows zip and installer too
# whenever Qt for Windows is already built.
#   packaging/reproducible_test.sh SOURCE_DIR
# Uncommitted changes in SOURCE_DIR are built too, as a commit of the work tree as it stands
# (untracked files that git does not ignore included), made without touching the branch or index.
set -euo pipefail
root=$(cd "$1" && pwd)
here=$root/packaging

work=$(mktemp -d "${TMPDIR:-/tmp}/filonas-twice.XXXXXX")
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT

commit=HEAD
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    export GIT_INDEX_FILE=$work/index
    git -C "$root" read-tree HEAD
    git -C "$root" add -A
    tree=$(git -C "$root" write-tree)
    commit=$(GIT_AUTHOR_NAME=check GIT_AUTHOR_EMAIL=check@localhost GIT_COMMITTER_NAME=check \
        GIT_COMMITTER_EMAIL=check@localhost git -C "$root" commit-tree "$tree" -p HEAD -m "the work tree")
    unset GIT_INDEX_FILE
    echo "Building the work tree as it stands, as commit ${commit:0:12}"
fi

only=source,deb,site
if [ -f "$("$here/windows/qt.sh" prefix)/.complete" ] && command -v makensis >/dev/null; then
    only+=,windows
else
    echo "Windows files left out: Qt for Windows is not built yet ('./setup windows' builds it)."
fi

build() { # name, umask, time zone, locale, jobs
    local name=$1 started=$SECONDS
    mkdir -p "$work/$name/tmp" "$work/$name/home"
    (
        umask "$2"
        env -i PATH="$PATH" XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" HOME="$work/$name/home" \
            TMPDIR="$work/$name/tmp" TZ="$3" LC_ALL="$4" CMAKE_BUILD_PARALLEL_LEVEL="$5" \
            "$here/release.sh" --commit "$commit" --only "$only" "$work/$name/dist"
    ) >"$work/${name//\//-}.log" 2>&1 || {
        cat "$work/${name//\//-}.log"
        echo "FAIL: the $name build failed"
        exit 1
    }
    echo "$name build: $((SECONDS - started)) s"
}
build first 022 UTC C.UTF-8 "$(nproc)"
build second/in/a/deeper/folder 027 '<+1345>-13:45' C 1
first=$work/first/dist
second=$work/second/in/a/deeper/folder/dist

status=0
for file in "$first"/*; do
    name=$(basename "$file")
    if cmp -s "$file" "$second/$name"; then
        echo "same bytes: $name"
    else
        echo "FAIL: $name differs between the two builds"
        diffoscope --text - "$file" "$second/$name" | head -n 200 || true
        status=1
    fi
done
[ "$(ls "$first" | wc -l)" -eq "$(ls "$second" | wc -l)" ] || { echo "FAIL: the two builds made different files"; status=1; }

# Folders 0755, files 0644 or 0755, all root's: what dpkg creates from them is readable by all.
deb=$(ls "$second"/*.deb)
odd=$(dpkg-deb --fsys-tarfile "$deb" | tar -tvf - | awk '
    $2 != "root/root" || ($1 !~ /^d/ && $1 !~ /^-/) || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
    ($1 ~ /^-/ && $1 != "-rw-r--r--" && $1 != "-rwxr-xr-x")')
if [ -n "$odd" ]; then
    echo "FAIL: the package built under umask 027 holds files with other modes or owners:"
    echo "$odd"
    status=1
fi
[ $status -eq 0 ] && echo "PASS: the two builds are the same bytes ($only)"
exit $status
