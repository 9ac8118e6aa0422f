#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs what a built build directory installs into filonas_<version>_<arch>.deb, as Debian packs
# its own: owned by root, folders 0755 and files 0644 or 0755 whatever the umask, every time the
# commit's (SOURCE_DATE_EPOCH, else the clock's), so that the same build gives the same bytes.
#   packaging/debian/build.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

# Stripped as dh_strip strips, the compiler's notes included.
for program in "$root"/usr/bin/*; do
    strip --remove-section=.comment --remove-section=.note --strip-unneeded "$program"
done

# The libraries the program links, as dpkg-shlibdeps finds them; it reads the package list from a
# control file of the source's, which a package built without one needs made up.
mkdir -p "$work/debian"
printf 'Source: filonas\n\nPackage: filonas\nArchitecture: any\n' >"$work/debian/control"
libraries=$(cd "$work" && dpkg-shlibdeps -O "${root#"$work"/}"/usr/bin/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
# The faces that stand in for the designed fonts are not found from the program, and without them
# the screens lose their look.
fonts=$(awk '!/^#/ && NF { printf "%s%s", n++ ? ", " : "", $1 }' "$(dirname "$0")/../fonts.list")

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -perm /u+x -exec chmod 0755 {} +
find "$root" -type f ! -perm /u+x -exec chmod 0644 {} +

mkdir -m 0755 "$root/DEBIAN"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$root/DEBIAN/md5sums"
{
    sed '/^Description:/,$d' "$build/packaging/control"
    echo "Architecture: $(dpkg --print-architecture)"
    # In KiB as dpkg-gencontrol counts it (each file rounded up, one for anything else), not the
    # blocks of the folder it was staged in, which differ from one file system to another.
    echo "Installed-Size: $(find "$root/usr" -printf '%y %s\n' |
        awk '{ size += $1 == "f" ? int(($2 + 1023) / 1024) : 1 } END { print size }')"
    echo "Depends: $libraries, $fonts"
    sed -n '/^Description:/,$p' "$build/packaging/control"
} >"$root/DEBIAN/control"
chmod 0644 "$root/DEBIAN/md5sums" "$root/DEBIAN/control"

export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(date +%s)}
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
version=$(sed -n 's/^Version: //p' "$root/DEBIAN/control")
package=$out/filonas_${version}_$(dpkg --print-architecture).deb
mkdir -p "$out"
# One compressor thread: xz splits its stream differently when it has more.
dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$root" "$package" >/dev/null
echo "$package"
