#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the Debian package and source package of RELEASE_DIR (a release's dist/) into the apt
# repository REPOSITORY (made when it is not there yet), suite bookworm, component main, beside the
# versions that it already holds, and writes its indexes with apt-ftparchive. With FILONAS_GPG_KEY
# (a key's fingerprint in the GnuPG home, $GNUPGHOME or ~/.gnupg) it signs the Release file
# (InRelease and Release.gpg) and exports the public key as filonas-archive-keyring.gpg, the
# binary keyring that a sources line's signed-by= reads; without it the repository is unsigned.
# The indexes are dated SOURCE_DATE_EPOCH when it is set, and list their files in name order, so
# that the same packages give the same bytes; signatures carry the time they were made.
#   packaging/apt_repository.sh REPOSITORY RELEASE_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 REPOSITORY RELEASE_DIR" >&2; exit 2; }
repository=$(realpath -m "$1")
release=$(cd "$2" && pwd)
. "$(dirname "$0")/one_locale.sh"
suite=bookworm
component=main
arch=$(dpkg --print-architecture)

shopt -s nullglob
packages=("$release"/filonas_*.deb "$release"/filonas_*.dsc "$release"/filonas_*.tar.xz)
[ ${#packages[@]} -gt 0 ] || { echo "$release holds no Debian package" >&2; exit 1; }
pool=$repository/pool/$component/f/filonas
mkdir -p "$pool"
for file in "${packages[@]}"; do
    name=$(basename "$file")
    # A version once published is never replaced by other bytes: apt would refuse it.
    if [ -e "$pool/$name" ] && ! cmp -s "$file" "$pool/$name"; then
        echo "$pool/$name is already published with other bytes; make a new version (./setup version)." >&2
        exit 1
    fi
    cp "$file" "$pool/"
done
chmod -R u+rwX,go+rX,go-w "$repository/pool"

cd "$repository"
dists=dists/$suite
rm -rf "$dists"
mkdir -p "$dists/$component/binary-$arch" "$dists/$component/source"
# Stanzas in one order, whatever order the folder lists its files in.
sorted() { python3 -c 'import sys; s = [p.strip("\n") for p in sys.stdin.read().split("\n\n") if p.strip()]; print("\n\n".join(sorted(s)))'; }
index() { # file; the index on standard input
    sorted >"$1"
    gzip -9n <"$1" >"$1.gz"
    xz -T1 -6 <"$1" >"$1.xz"
}
# No override file: the packages' own section and priority stand.
apt-ftparchive packages "pool/$component" 2> >(grep -v 'override entry' >&2) | index "$dists/$component/binary-$arch/Packages"
apt-ftparchive sources "pool/$component" 2> >(grep -v 'override entry' >&2) | index "$dists/$component/source/Sources"
release_options=(
    -o APT::FTPArchive::Release::Origin=Filonas
    -o APT::FTPArchive::Release::Label=Filonas
    -o APT::FTPArchive::Release::Suite=$suite
    -o APT::FTPArchive::Release::Codename=$suite
    -o "APT::FTPArchive::Release::Architectures=$arch"
    -o APT::FTPArchive::Release::Components=$component
    -o "APT::FTPArchive::Release::Description=فيلوناس, a geometry calculator for school students"
)
# apt-ftparchive dates the Release file by the clock alone.
[ -n "${SOURCE_DATE_EPOCH:-}" ] && release_options+=(-o "APT::FTPArchive::Release::Date=$(date -u -R -d "@$SOURCE_DATE_EPOCH")")
(cd "$dists" && apt-ftparchive "${release_options[@]}" release . >"$repository/Release.new")
mv Release.new "$dists/Release"

rm -f filonas-archive-keyring.gpg
if [ -n "${FILONAS_GPG_KEY:-}" ]; then
    signing=(gpg --batch --yes --quiet --local-user "$FILONAS_GPG_KEY" --digest-algo SHA512)
    "${signing[@]}" --clearsign --output "$dists/InRelease" "$dists/Release"
    "${signing[@]}" --armor --detach-sign --output "$dists/Release.gpg" "$dists/Release"
    gpg --batch --export --export-options export-minimal "$FILONAS_GPG_KEY" >filonas-archive-keyring.gpg
    [ -s filonas-archive-keyring.gpg ] || { echo "GnuPG has no key $FILONAS_GPG_KEY to export" >&2; exit 1; }
fi
chmod -R u+rwX,go+rX,go-w "$repository"
