#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the release of one commit into OUT_DIR: the source archive of the commit, and from that
# source alone, unpacked into a folder of its own, the Debian package and its source package, an
# apt repository of them (OUT_DIR/apt), the Windows zip, installer and MSI, and the site as one
# zip; SHA256SUMS over the downloads. The apt repository is signed with FILONAS_GPG_KEY and the
# Windows files with FILONAS_WINDOWS_CERT when they are given. Every time stamp is the
# commit's (SOURCE_DATE_EPOCH), so that the same commit gives the same bytes on any machine.
#   packaging/release.sh [--commit COMMIT] [--only source,deb,site,windows] OUT_DIR
# COMMIT is HEAD by default; what is not committed never goes in. In a tree without git (an
# unpacked source archive) the commit and its time come from the archive's own record, and
# everything but the source archive, which is that tree's own, is built from it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
. "$here/one_locale.sh"

commit=
only=source,deb,site,windows
while [ $# -gt 1 ]; do
    case $1 in
    --commit) commit=$2 ;;
    --only) only=$2 ;;
    *) break ;;
    esac
    shift 2
done
[ $# -eq 1 ] || { echo "usage: $0 [--commit COMMIT] [--only source,deb,site,windows] OUT_DIR" >&2; exit 2; }
out=$(realpath -m "$1")
wanted() { [[ ,$only, == *,$1,* ]]; }

work=$(mktemp -d "${TMPDIR:-/tmp}/filonas-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -rf "$out"/filonas[-_]* "$out/SHA256SUMS" "$out/apt"

if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    commit=$(git -C "$root" rev-parse --verify "${commit:-HEAD}^{commit}")
    if [ "$commit" = "$(git -C "$root" rev-parse HEAD)" ] && [ -n "$(git -C "$root" status --porcelain)" ]; then
        echo "The work tree has uncommitted changes: they are not in the release, which is commit ${commit:0:12} as committed."
    fi
    version=$(git -C "$root" show "$commit:CMakeLists.txt" | sed -n 's/^project(filonas VERSION \([0-9.]*\).*/\1/p')
    name=filonas-$version
    # Files at 0644 and 0755, owned by root, dated at the commit: git's own rules, not the user's.
    git -C "$root" -c tar.umask=0022 archive --format=tar --prefix="$name/" "$commit" | gzip -9n >"$work/$name.tar.gz"
    tar -C "$work" -xzf "$work/$name.tar.gz"
    if wanted source; then
        cp "$work/$name.tar.gz" "$out/"
    fi
else
    version=$(sed -n 's/^project(filonas VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
    name=filonas-$version
    "$here/copy_tree.sh" "$root" "$work/$name"
fi
src=$work/$name

# The commit and its time, as git archive wrote them into the source.
read -r recorded_commit SOURCE_DATE_EPOCH <"$src/packaging/release-commit"
if ! [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]]; then
    echo "$src/packaging/release-commit holds no commit: this tree did not come from git archive" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH
echo "Release $version of commit $recorded_commit, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"

# Signed only with the releaser's keys, which never enter the repository.
unsigned=()
[ -n "${FILONAS_GPG_KEY:-}" ] || unsigned+=("the apt repository (FILONAS_GPG_KEY)")
[ -n "${FILONAS_WINDOWS_CERT:-}" ] || unsigned+=("the Windows files (FILONAS_WINDOWS_CERT)")
if [ ${#unsigned[@]} -gt 0 ]; then
    printf 'Not signed, no key given: %s\n' "$(IFS=,; echo "${unsigned[*]}" | sed 's/,/, /g')"
fi

# Paths as the source archive names them, wherever it was unpacked.
flags="-ffile-prefix-map=$src=$name"

# A build's own chatter is kept, and shown only when it fails.
quietly() { # what, command...
    local what=$1
    shift
    [ "$what" = "${building:-}" ] || echo "Building $what"
    building=$what
    "$@" >"$work/log" 2>&1 || {
        cat "$work/log" >&2
        echo "Building $what failed" >&2
        exit 1
    }
}

if wanted deb; then
    # With its source package, from which anyone rebuilds the same .deb.
    quietly "the Debian package" "$src/packaging/deb.sh" --source "$src" "$out"
    # An apt repository of this release alone; packaging/apt_repository.sh adds it to the one
    # kept from the last release instead.
    quietly "the apt repository" "$src/packaging/apt_repository.sh" "$work/apt" "$out"
    cp -r "$work/apt" "$out/apt"
fi

if wanted site; then
    quietly "the site" env FILONAS_WASM_BUILD="$src/build-wasm" "$src/web/build.sh" "$src/build-web/$name-web"
    "$src/packaging/zip_folder.py" "$src/build-web/$name-web" "$out/$name-web.zip"
fi

if wanted windows; then
    # Built once into the cache (about 45 minutes), for every later release.
    qt=$("$src/packaging/windows/qt.sh" build)
    quietly "the Windows program and its installer" env FILONAS_WINDOWS_BUILD="$src/build-windows" \
        "$src/packaging/windows/build.sh" "-DCMAKE_CXX_FLAGS=$flags -ffile-prefix-map=$qt=qt"
    cp "$src/build-windows/$name-windows-x86_64.zip" "$src/build-windows/$name-windows-x86_64-setup.exe" \
        "$src/build-windows/$name-windows-x86_64.msi" "$out/"
fi

cd "$out"
find . -maxdepth 1 -type f -name 'filonas[-_]*' -printf '%f\n' | sort | xargs sha256sum >SHA256SUMS
# Downloads, for anyone to read, whatever the umask of the one who built them.
chmod 0644 filonas[-_]* SHA256SUMS
echo
echo "The release is in $out:"
while read -r _ file; do
    printf '  %-44s %8s\n' "$file" "$(du -h --apparent-size "$file" | cut -f1)"
done <SHA256SUMS
echo "  SHA256SUMS"
[ -d apt ] && echo "  apt/                                         the apt repository, suite bookworm, component main"
echo "A download is checked, in the folder that holds it and SHA256SUMS, with:"
echo "  sha256sum -c --ignore-missing SHA256SUMS"
