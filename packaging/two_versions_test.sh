#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Two versions as a releaser makes them, from a clean clone: the release of the version checked
# out, then `./setup version` for the next one, a commit, and its release published into the apt
# repository kept from the first, both signed with a throwaway key made here. apt, reading the
# repository through the exported keyring as a school's machine does, then finds the next version,
# and every file of that release carries it. The Debian files only (and the source archive): the
# Windows files need Qt for Windows, and the MSI's upgrade is checked by windows_msi.
#   packaging/two_versions_test.sh SOURCE_DIR [KEEP_DIR]
# KEEP_DIR, when given, keeps both releases and the repository after each (to try on a machine).
# Uncommitted changes in SOURCE_DIR are in the clone too, as a commit of the work tree.
set -euo pipefail
root=$(cd "$1" && pwd)
keep=${2:+$(realpath -m "$2")}
work=$(mktemp -d "${TMPDIR:-/tmp}/filonas-two.XXXXXX")
export GNUPGHOME=$work/gnupg
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
status=0
fail() { echo "FAIL: $*"; status=1; }
identity=(-c user.name=Releaser -c user.email=releaser@example.org)

commit=HEAD
if [ -n "$(git -C "$root" status --porcelain)" ]; then
    export GIT_INDEX_FILE=$work/index
    git -C "$root" read-tree HEAD
    git -C "$root" add -A
    commit=$(git -C "$root" "${identity[@]}" commit-tree "$(git -C "$root" write-tree)" -p HEAD -m "the work tree")
    unset GIT_INDEX_FILE
fi
git clone -q --no-checkout "$root" "$work/clone"
git -C "$work/clone" fetch -q "$root" "$commit"
git -C "$work/clone" checkout -q FETCH_HEAD
cd "$work/clone"

mkdir -m 0700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key 'Filonas test archive <test@example.org>' ed25519 sign never 2>/dev/null
FILONAS_GPG_KEY=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
export FILONAS_GPG_KEY

first=$(sed -n 's/^project(filonas VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
IFS=. read -r major minor patch <<<"$first"
next=$major.$minor.$((patch + 1))
release() { # folder
    packaging/release.sh --only source,deb "$1" >"$work/release.log" 2>&1 || { cat "$work/release.log"; echo "FAIL: the release failed"; exit 1; }
}
release "$work/dist-$first"
grep -qx 'Not signed, no key given: the Windows files (FILONAS_WINDOWS_CERT)' "$work/release.log" ||
    fail "the release did not say in one line what it left unsigned: $(grep -i 'signed' "$work/release.log")"
[ -n "$keep" ] && mkdir -p "$keep" && rm -rf "$keep/dist-$first" && cp -r "$work/dist-$first" "$keep/"

./setup version "$next" "The next version, made by the two versions test." >/dev/null
git "${identity[@]}" commit -q -a -m "Version $next"
release "$work/dist-$next"
[ -n "$keep" ] && rm -rf "$keep/dist-$next" && cp -r "$work/dist-$next" "$keep/"
dist=$work/dist-$next
for file in "filonas-$next.tar.gz" "filonas_$next.dsc" "filonas_$next.tar.xz" "filonas_${next}_amd64.deb" SHA256SUMS; do
    [ -s "$dist/$file" ] || fail "the release of $next has no $file"
done
(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS of $next does not check"
dpkg-deb -x "$dist/filonas_${next}_amd64.deb" "$work/installed"
grep -q "release version=\"$next\"" "$work/installed/usr/share/metainfo/org.filonas.Filonas.metainfo.xml" || fail "the metainfo installed lacks $next"
zcat "$work/installed/usr/share/doc/filonas/changelog.gz" | head -1 | grep -qF "($next)" || fail "the changelog installed does not start at $next"
version_said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/installed/usr/bin/filonas" --version 2>&1) || true
[ "$version_said" = "filonas $next" ] || fail "filonas --version says '$version_said', not 'filonas $next'"

# The repository kept from the last release, and the one documented command that publishes the next.
repository=$work/kept/apt
mkdir -p "$work/kept"
cp -r "$work/dist-$first/apt" "$repository"
packaging/apt_repository.sh "$repository" "$dist"
[ -n "$keep" ] && rm -rf "$keep/apt" && cp -r "$repository" "$keep/apt"

aptroot=$work/aptroot
mkdir -p "$aptroot/etc/apt/preferences.d" "$aptroot/var/lib/apt/lists/partial" "$aptroot/var/cache/apt/archives/partial" "$aptroot/var/lib/dpkg"
touch "$aptroot/var/lib/dpkg/status"
echo "deb [signed-by=$repository/filonas-archive-keyring.gpg] file:$repository bookworm main" >"$aptroot/etc/apt/sources.list"
apt_options=(-o "Dir=$aptroot" -o "Dir::State::status=$aptroot/var/lib/dpkg/status" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root -o "Dir::Etc::trusted=$aptroot/none" -o "Dir::Etc::trustedparts=$aptroot/none.d")
apt-get "${apt_options[@]}" update >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update failed"; }
policy=$(apt-cache "${apt_options[@]}" policy filonas)
grep -q "Candidate: $next\$" <<<"$policy" || { echo "$policy"; fail "apt's candidate is not $next"; }
grep -q " $first 500\$" <<<"$policy" || { echo "$policy"; fail "apt does not find $first beside $next"; }
[ $status -eq 0 ] && echo "PASS: $first and then $next released from a clean clone, signed; apt finds $next, published into the repository kept from $first"
exit $status
