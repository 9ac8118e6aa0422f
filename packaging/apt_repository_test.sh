#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The apt repository, with two small stand-in packages (versions 1.0.0 and 1.0.1, each with its
# source package) and a throwaway key made here: apt, reading it as a school's sources line does
# (signed-by= the exported keyring), finds 1.0.0, then 1.0.1 once that is published into the same
# repository; the indexes are the same bytes wherever they are built; and apt refuses the
# repository when its Release was altered after signing, or when it is not signed.
#   packaging/apt_repository_test.sh SOURCE_DIR
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
trap 'gpgconf --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 SOURCE_DATE_EPOCH=1766000000
status=0
fail() { echo "FAIL: $*"; status=1; }

mkdir -m 0700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-gen-key 'Filonas test archive <test@example.org>' ed25519 sign never 2>/dev/null
FILONAS_GPG_KEY=$(gpg --batch --with-colons --list-secret-keys 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
export FILONAS_GPG_KEY

standin() { # version: a release folder holding a .deb and a source package of that version
    local version=$1 dir=$work/release-$1 tree=$work/src-$1/filonas-$1
    mkdir -p "$dir" "$tree/debian/source" "$work/deb-$1/DEBIAN" "$work/deb-$1/usr/share/filonas"
    echo "3.0 (native)" >"$tree/debian/source/format"
    printf 'Source: filonas\nMaintainer: Test <test@example.org>\nStandards-Version: 4.6.2\n\nPackage: filonas\nArchitecture: any\nDescription: stand-in\n stand-in\n' >"$tree/debian/control"
    printf 'filonas (%s) stable; urgency=medium\n\n  * Stand-in.\n\n -- Test <test@example.org>  Thu, 17 Dec 2026 19:33:20 +0000\n' "$version" >"$tree/debian/changelog"
    (cd "$work/src-$1" && dpkg-source -b "filonas-$1" >/dev/null && mv filonas_"$1".* "$dir/")
    echo "$version" >"$work/deb-$1/usr/share/filonas/version"
    printf 'Package: filonas\nVersion: %s\nArchitecture: %s\nMaintainer: Test <test@example.org>\nDescription: stand-in\n' \
        "$version" "$(dpkg --print-architecture)" >"$work/deb-$1/DEBIAN/control"
    dpkg-deb --root-owner-group -b "$work/deb-$1" "$dir/filonas_$1_$(dpkg --print-architecture).deb" >/dev/null
}
standin 1.0.0
standin 1.0.1

# apt with a root of its own: what a school's machine reads from the sources line.
aptroot=$work/apt
mkdir -p "$aptroot/etc/apt/sources.list.d" "$aptroot/etc/apt/preferences.d" "$aptroot/var/lib/apt/lists/partial" \
    "$aptroot/var/cache/apt/archives/partial" "$aptroot/var/lib/dpkg"
touch "$aptroot/var/lib/dpkg/status"
apt_options=(-o "Dir=$aptroot" -o "Dir::State::status=$aptroot/var/lib/dpkg/status" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root -o "Dir::Etc::trusted=$aptroot/none" -o "Dir::Etc::trustedparts=$aptroot/none.d")
reads() { # repository
    printf '%s [signed-by=%s/filonas-archive-keyring.gpg] file:%s bookworm main\n' deb "$1" "$1" deb-src "$1" "$1" \
        >"$aptroot/etc/apt/sources.list"
    rm -rf "$aptroot/var/lib/apt/lists"/*[!l]
    apt-get "${apt_options[@]}" update >"$work/update.log" 2>&1
    apt-cache "${apt_options[@]}" policy filonas | sed -n 's/^ *Candidate: //p'
}

repo=$work/repo
"$root/packaging/apt_repository.sh" "$repo" "$work/release-1.0.0"
for file in dists/bookworm/InRelease dists/bookworm/Release dists/bookworm/Release.gpg \
    dists/bookworm/main/binary-amd64/Packages.xz dists/bookworm/main/source/Sources.xz; do
    [ -s "$repo/$file" ] || fail "$file is missing"
done
gpg --batch --quiet --show-keys "$repo/filonas-archive-keyring.gpg" >/dev/null 2>&1 && ! grep -q 'BEGIN PGP' "$repo/filonas-archive-keyring.gpg" ||
    fail "filonas-archive-keyring.gpg is not a binary keyring"
gpgv --keyring "$repo/filonas-archive-keyring.gpg" "$repo/dists/bookworm/InRelease" 2>/dev/null || fail "InRelease does not verify"
gpgv --keyring "$repo/filonas-archive-keyring.gpg" "$repo/dists/bookworm/Release.gpg" "$repo/dists/bookworm/Release" 2>/dev/null ||
    fail "Release.gpg does not verify"
candidate=$(reads "$repo")
[ "$candidate" = 1.0.0 ] || { cat "$work/update.log"; fail "apt finds '$candidate' in the new repository, not 1.0.0"; }

# The next release published into the repository kept from the last.
"$root/packaging/apt_repository.sh" "$repo" "$work/release-1.0.1"
candidate=$(reads "$repo")
[ "$candidate" = 1.0.1 ] || { cat "$work/update.log"; fail "apt finds '$candidate' after 1.0.1 was published, not 1.0.1"; }
(cd "$work" && apt-get "${apt_options[@]}" download filonas >/dev/null 2>&1) &&
    cmp -s "$work/filonas_1.0.1_amd64.deb" "$work/release-1.0.1/filonas_1.0.1_amd64.deb" || fail "apt did not download 1.0.1 as published"
(cd "$work" && apt-get "${apt_options[@]}" source --download-only filonas >/dev/null 2>&1) || fail "apt did not find the source package"

# Same packages, same indexes, wherever they are put together and in whichever order.
again=$work/elsewhere/repo
"$root/packaging/apt_repository.sh" "$again" "$work/release-1.0.1"
"$root/packaging/apt_repository.sh" "$again" "$work/release-1.0.0"
for file in Release main/binary-amd64/Packages.xz main/source/Sources.xz; do
    cmp -s "$repo/dists/bookworm/$file" "$again/dists/bookworm/$file" || fail "$file differs between two builds of the same repository"
done

# A published version is not replaced by other bytes.
cp -r "$work/release-1.0.1" "$work/other-1.0.1"
echo >>"$work/other-1.0.1/filonas_1.0.1.dsc"
if "$root/packaging/apt_repository.sh" "$repo" "$work/other-1.0.1" 2>/dev/null; then fail "1.0.1 was published again with other bytes"; fi

# Altered after signing: apt must refuse it, and find nothing.
altered=$work/altered
cp -r "$repo" "$altered"
sed -i 's/^Label: Filonas/Label: Filonas mirror/' "$altered/dists/bookworm/InRelease" "$altered/dists/bookworm/Release"
candidate=$(reads "$altered")
if [ -n "$candidate" ] || ! grep -q 'BADSIG\|not signed' "$work/update.log"; then
    cat "$work/update.log"
    fail "apt took a Release altered after signing (candidate '$candidate')"
fi
# Unsigned: what a release without FILONAS_GPG_KEY makes.
unsigned=$work/unsigned
FILONAS_GPG_KEY= "$root/packaging/apt_repository.sh" "$unsigned" "$work/release-1.0.1"
[ ! -e "$unsigned/dists/bookworm/InRelease" ] || fail "a repository made without a key has an InRelease"
cp "$repo/filonas-archive-keyring.gpg" "$unsigned/"
candidate=$(reads "$unsigned")
[ -z "$candidate" ] || fail "apt took an unsigned repository (candidate '$candidate')"

[ $status -eq 0 ] && echo "PASS: apt finds 1.0.0, then 1.0.1 published into the same repository; indexes the same bytes; altered or unsigned Release refused"
exit $status
