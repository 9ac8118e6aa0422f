#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows from Debian's own qt6-base source, the same version as the Linux
# build, once: the result is kept in a cache outside the work tree, keyed by the version, the
# options and the compiler, so that every clone on this machine reuses it.
#   packaging/windows/qt.sh prefix   print where the cached Qt is (or would be)
#   packaging/windows/qt.sh build    build it unless it is already there, then print where
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

qt_source_version=6.4.2+dfsg-10
toolchain=$here/toolchain-mingw64.cmake

# Only what the program uses. OpenGL is switched off through its input, not its feature (the
# platform plugin does not compile without the feature); the tablet headers are not in Debian's
# tarball. Every third-party library comes from Qt's own bundled copy, nothing from this machine.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DINPUT_opengl=no -DFEATURE_dynamicgl=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_androiddeployqt=OFF
    -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)

# The same bytes on every machine: the folders the build happens in are written into the DLLs (in
# warnings' file names) under one fixed name, and the linker stamps them with the time of the
# source package's last changelog entry instead of the clock's.
prefix_map=qt-build
cache=${XDG_CACHE_HOME:-$HOME/.cache}/filonas
# What the build depends on: the version, the options, the toolchain's settings (its comments
# aside) and the compiler.
key=$( (printf '%s\n' "$qt_source_version" "${options[@]}" "-ffile-prefix-map=<work>=$prefix_map"
        grep -v -e '^\s*#' -e '^\s*$' "$toolchain"
        x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -n1) | sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_source_version-mingw64-$key

case "${1:-}" in
prefix)
    echo "$prefix"
    exit 0
    ;;
build) ;;
*)
    echo "usage: $0 prefix|build" >&2
    exit 2
    ;;
esac

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-work-$key
mkdir -p "$work"

# Fetched through apt, which checks the archive's signatures and the files' checksums, with a
# sources list of our own so that the system's apt configuration stays as it was.
source_dir=$work/qt6-base-$qt_source_version
if [ ! -f "$source_dir/.extracted" ]; then
    apt_dir=$work/apt
    rm -rf "$apt_dir" "$source_dir"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/download"
    # Debian's own archives only: another vendor's repository may offer no sources at all.
    for sources in /etc/apt/sources.list.d/*.sources; do
        grep -q 'debian' "$sources" 2>/dev/null || continue
        sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources/$(basename "$sources")"
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources/system.list"
    fi
    apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    apt-get -q "${apt_options[@]}" update >&2
    (cd "$work/download" && apt-get -q "${apt_options[@]}" source --download-only "qt6-base=$qt_source_version" >&2)
    # Debian's patches (security fixes among them) applied, as in the Linux build's libraries.
    dpkg-source -x "$work/download/qt6-base_$qt_source_version.dsc" "$source_dir" >&2
    touch "$source_dir/.extracted"
fi

build_dir=$work/build
echo "Building Qt $qt_source_version for Windows into $prefix (about 45 minutes on two cores, once)" >&2
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
flags="-ffile-prefix-map=$work=$prefix_map"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >&2
cmake --build "$build_dir" --parallel "$(nproc)" >&2
rm -rf "$prefix"
cmake --install "$build_dir" >&2
# The notices of Qt and of every library it bundles, which the Windows package ships.
mkdir -p "$prefix/share/doc/qt6-base"
cp "$source_dir/debian/copyright" "$prefix/share/doc/qt6-base/copyright"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
