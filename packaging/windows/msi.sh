#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs a program folder into an MSI with msitools' wixl: for every user of the PC, a Start-menu
# entry, silent install and removal (msiexec /i … /qn, /x … /qn), and a later version replacing an
# earlier one in place. The same folder gives the same bytes: wixl reads the clock, which faketime
# pins to SOURCE_DATE_EPOCH, and draws a package code of its own, which msibuild then sets to the
# one derived from the version (packaging/windows/msi.py). The MSI is signed afterwards, when a
# certificate is given, by packaging/windows/sign.sh.
#   packaging/windows/msi.sh STAGE VERSION PUBLISHER ICON OUT.msi
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 5 ] || { echo "usage: $0 STAGE VERSION PUBLISHER ICON OUT.msi" >&2; exit 2; }
stage=$1 version=$2 publisher=$3 icon=$4 out=$(realpath -m "$5")
. "$here/../one_locale.sh"
epoch=${SOURCE_DATE_EPOCH:-$(date +%s)}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$stage" "$work/stage"
cp "$icon" "$work/filonas.ico"
# The cabinet keeps each file's date: the commit's, as in the zip and the NSIS installer.
find "$work" -exec touch -h -d "@$epoch" {} +
"$here/msi.py" "$work/stage" "$version" "$publisher" "$work/filonas.ico" "$work/filonas.wxs"
cd "$work"
# A clock stopped at that time (faketime's "@" would let it run on).
pinned=(faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')")
# wixl says "unimplemented" of the parts of WiX that it skips (none that this MSI uses).
TZ=UTC "${pinned[@]}" wixl -a x64 -o filonas.msi filonas.wxs 2> >(grep -v 'unimplemented' >&2)
package_code=$(sed -n 's/.*<Package Id="\([^"]*\)".*/\1/p' filonas.wxs)
TZ=UTC "${pinned[@]}" msibuild filonas.msi -s "فيلوناس $version" "$publisher" "x64;1025" "$package_code"
# wixl ignores the Product's Codepage and writes its texts as UTF-8 bytes, which Windows Installer
# reads in the system's code page; and it makes the shortcut an advertised one whatever it is told.
# The database is set to the Arabic code page and its Arabic texts written again, which msibuild
# encodes in it; the shortcut then starts the program's file itself.
printf '\r\n\r\n1256\t_ForceCodepage\r\n' >_ForceCodepage.idt
sql_text() { sed "s/'/''/g" <<<"$1"; }
program=$(sed -n 's/.*<File Id="\([^"]*\)" Name="filonas.exe".*/\1/p' filonas.wxs)
TZ=UTC "${pinned[@]}" msibuild filonas.msi -i _ForceCodepage.idt \
    -q "UPDATE \`Property\` SET \`Value\` = 'فيلوناس' WHERE \`Property\` = 'ProductName'" \
    -q "UPDATE \`Property\` SET \`Value\` = '$(sql_text "$publisher")' WHERE \`Property\` = 'Manufacturer'" \
    -q "UPDATE \`Shortcut\` SET \`Name\` = 'فيلوناس', \`Target\` = '[#$program]' WHERE \`Shortcut\` = 'startmenu'"
# Settled, so that any signed MSI less its signature is these same bytes.
"$here/sign.sh" --settle filonas.msi
mv filonas.msi "$out"
