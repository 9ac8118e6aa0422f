#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows program from this source tree and packs it into build-windows/:
#   filonas-<version>-windows-x86_64/             the program folder, runs from anywhere
#   filonas-<version>-windows-x86_64.zip          that folder, zipped
#   filonas-<version>-windows-x86_64-setup.exe    the installer, for one PC
#   filonas-<version>-windows-x86_64.msi          the MSI, for deploying by policy
# With FILONAS_WINDOWS_CERT and FILONAS_WINDOWS_CERT_PASSWORD, the installer, the MSI and the
# program in the folder and zip are signed (packaging/windows/sign.sh).
# Qt for Windows is built first if the cache does not hold it yet (packaging/windows/qt.sh).
# Further arguments go to CMake, e.g. -DFILONAS_AUTHOR_NAME=... -DFILONAS_CONTACT_ADDRESS=...
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
. "$root/packaging/one_locale.sh"
out=${FILONAS_WINDOWS_BUILD:-$root/build-windows}
triple=x86_64-w64-mingw32

qt=$("$here/qt.sh" build)

build=$out/cmake
# A build configured with another Qt (another cache key) starts afresh.
configured_qt=$(sed -n 's/^Qt6_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ -n "$configured_qt" ] && [ "${configured_qt#"$qt"/}" = "$configured_qt" ]; then
    rm -rf "$build"
fi
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/toolchain-mingw64.cmake" "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
name=filonas-$version-windows-x86_64
stage=$out/$name

# Where a DLL that a program or plugin imports comes from: Qt, or the compiler's runtime.
# Anything found in neither is part of Windows itself.
find_dll() {
    local dll=$1 found
    if [ -f "$qt/bin/$dll" ]; then
        echo "$qt/bin/$dll"
        return
    fi
    found=$("$triple-gcc-posix" -print-file-name="$dll")
    [ -f "$found" ] && echo "$found"
    return 0
}

imports() { "$triple-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }

# Copies a program or plugin and, following their imports, every DLL it needs beside the program.
declare -A gathered=()
gather() { # file, folder inside the stage
    local file=$1 folder=$2 dll found
    mkdir -p "$stage/$folder"
    "$triple-strip" --strip-unneeded -o "$stage/$folder/$(basename "$file")" "$file"
    for dll in $(imports "$file"); do
        [ -n "${gathered[${dll,,}]:-}" ] && continue
        gathered[${dll,,}]=1
        found=$(find_dll "$dll")
        [ -n "$found" ] && gather "$found" .
    done
}

rm -rf "$stage"
mkdir -p "$stage"
gather "$build/filonas.exe" .
# Plugins the toolkit loads by name: the window system, the native look of its dialogs, and the
# picture formats of the icons and backgrounds (BMP is built in).
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll imageformats/qjpeg.dll; do
    gather "$qt/plugins/$plugin" "plugins/$(dirname "$plugin")"
done
# Paths relative to the program's folder, wherever it is unpacked.
printf '[Paths]\nPrefix = .\n' >"$stage/qt.conf"
mkdir -p "$stage/translations"
cp /usr/share/qt6/translations/qtbase_ar.qm "$stage/translations/"

# The faces that stand in for the designed fonts, which Windows does not have.
font_list=$here/../fonts.list
mkdir -p "$stage/fonts"
awk '!/^#/ && NF { for (i = 2; i <= NF; ++i) print $i }' "$font_list" | xargs cp -t "$stage/fonts/"

# The licences of everything the folder carries.
licences=$stage/licenses
mkdir -p "$licences"
cp "$root/LICENSES/GPL-3.0-or-later.txt" "$licences/filonas.txt"
cp "$qt/share/doc/qt6-base/copyright" "$licences/qt6-base.txt"
cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.0.txt"
for package in $(awk '!/^#/ && NF { print $1 }' "$font_list") gcc-mingw-w64-x86-64-posix-runtime mingw-w64-common; do
    cp "/usr/share/doc/$package/copyright" "$licences/$package.txt"
done
sed "s/@VERSION@/$version/" "$here/licenses.txt" >"$licences/README.txt"

# Windows line ends for the texts a user may open with Notepad.
for text in "$licences"/*.txt; do
    sed -i 's/\r*$/\r/' "$text"
done

# Settled, as the installers are below, so that any signed copy less its signature is this one.
"$here/sign.sh" --settle "$stage/filonas.exe"

# Every file dated alike, the commit's time in a release: the zip and the installers keep the dates.
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}
find "$stage" -exec touch -h -d "@$epoch" {} +

# The installer: every file of the folder, listed once to install and once to remove.
files=$out/files.nsh
{
    echo '!macro InstallFiles'
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        relative=${dir#./}
        [ "$dir" = . ] && relative=
        echo "    SetOutPath \"\$INSTDIR${relative:+\\${relative//\//\\}}\""
        find "$stage/$relative" -maxdepth 1 -type f | sort | while read -r file; do
            echo "    File \"$file\""
        done
    done
    echo '!macroend'
    echo '!macro RemoveFiles'
    (cd "$stage" && find . -type f | sort) | while read -r file; do
        relative=${file#./}
        echo "    Delete \"\$INSTDIR\\${relative//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        relative=${dir#./}
        echo "    RMDir \"\$INSTDIR\\${relative//\//\\}\""
    done
    echo '!macroend'
} >"$files"
nsis_text() { sed 's/\$/$$/g; s/"/$\\"/g' <<<"$1"; }
makensis -V2 -NOCD \
    "-DVERSION=$version" "-DFILES=$files" "-DICON=$root/assets/app_icon_windows.ico" \
    "-DPUBLISHER=$(nsis_text "$(cache_value FILONAS_AUTHOR_NAME)")" \
    "-DSIZE_KIB=$(find "$stage" -type f -printf '%s\n' | awk '{ size += $1 } END { print int((size + 1023) / 1024) }')" "-DOUTFILE=$out/$name-setup.exe" \
    "$here/installer.nsi"

"$here/msi.sh" "$stage" "$version" "$(cache_value FILONAS_AUTHOR_NAME)" "$root/assets/app_icon_windows.ico" "$out/$name.msi"
"$here/sign.sh" --settle "$out/$name-setup.exe"

# Signed when a certificate is given: the installers, and the program where it stands alone, in
# the folder that is zipped. The program the installers carry stays unsigned, so that each signed
# download less its signature (osslsigncode remove-signature) is the unsigned build's, byte for
# byte, and anyone who rebuilds a release can check it; Windows checks the installer's signature
# when it is run, and what an installer puts into Program Files carries no mark of a download.
"$here/sign.sh" "$out/$name-setup.exe" "$out/$name.msi" "$stage/filonas.exe"
touch -d "@$epoch" "$stage/filonas.exe"
rm -f "$out/$name.zip"
"$root/packaging/zip_folder.py" "$stage" "$out/$name.zip"

echo "Built in $out:"
ls -l "$out/$name.zip" "$out/$name-setup.exe" "$out/$name.msi" | awk '{ printf "  %s  %.1f MB\n", $NF, $5 / 1048576 }'
