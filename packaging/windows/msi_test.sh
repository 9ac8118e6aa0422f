#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The MSI's mechanics, with a small stand-in for the program's folder (the real one needs Qt for
# Windows): two builds of a version are the same bytes; the upgrade code is one for every
# version, the product and package codes are the version's own; a certificate made here signs it,
# osslsigncode verifies it against that certificate, and the MSI less its signature is the unsigned
# one. Where wine is installed, msiexec installs 1.0.0 silently, upgrades it to 1.0.1 in place
# (one entry in Programs and Features, version 1.0.1), and removes it, leaving nothing behind.
#   packaging/windows/msi_test.sh SOURCE_DIR
set -euo pipefail
root=$(cd "$1" && pwd)
here=$root/packaging/windows
work=$(mktemp -d)
cleanup() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export SOURCE_DATE_EPOCH=1766000000
status=0
fail() { echo "FAIL: $*"; status=1; }
publisher="مؤلف البرنامج"
icon=$root/assets/app_icon_windows.ico
# shellcheck source=packaging/windows/msiexec.sh
. "$here/msiexec.sh"

stage() { # version: a program folder, its files telling the version
    mkdir -p "$work/stage-$1/plugins/platforms" "$work/stage-$1/fonts"
    echo "program $1" >"$work/stage-$1/filonas.exe"
    echo "plugin $1" >"$work/stage-$1/plugins/platforms/qwindows.dll"
    printf '[Paths]\r\nPrefix = .\r\n' >"$work/stage-$1/qt.conf"
    # Long names, as the program's folder has (wixl writes no short 8.3 names).
    mkdir -p "$work/stage-$1/licenses"
    echo "font" >"$work/stage-$1/fonts/ComicNeue-Bold.otf"
    echo "licence" >"$work/stage-$1/licenses/gcc-mingw-w64-x86-64-posix-runtime.txt"
}
stage 1.0.0
stage 1.0.1
"$here/msi.sh" "$work/stage-1.0.0" 1.0.0 "$publisher" "$icon" "$work/1.0.0.msi"
"$here/msi.sh" "$work/stage-1.0.1" 1.0.1 "$publisher" "$icon" "$work/1.0.1.msi"
# Again, elsewhere, later, in another time zone and umask: the same bytes.
mkdir "$work/again"
cp -r "$work/stage-1.0.1" "$work/again/stage"
touch "$work/again/stage/filonas.exe"
(umask 027 && TZ='<+1345>-13:45' "$here/msi.sh" "$work/again/stage" 1.0.1 "$publisher" "$icon" "$work/again/1.0.1.msi")
cmp -s "$work/1.0.1.msi" "$work/again/1.0.1.msi" || fail "two builds of the 1.0.1 MSI differ"

package_code() { msiinfo suminfo "$1" | tr -d '\r' | sed -n 's/^Revision number (UUID): //p'; }
[ "$(msi_property "$work/1.0.0.msi" UpgradeCode)" = "$(msi_property "$work/1.0.1.msi" UpgradeCode)" ] ||
    fail "the upgrade code changed between versions"
[ "$(msi_property "$work/1.0.0.msi" ProductCode)" != "$(msi_property "$work/1.0.1.msi" ProductCode)" ] ||
    fail "1.0.0 and 1.0.1 have one product code"
[ "$(package_code "$work/1.0.0.msi")" != "$(package_code "$work/1.0.1.msi")" ] || fail "1.0.0 and 1.0.1 have one package code"
[ "$(msi_property "$work/1.0.1.msi" ALLUSERS)" = 1 ] || fail "the MSI does not install for every user"
[ "$(msi_property "$work/1.0.1.msi" ProductName)" = "فيلوناس" ] || fail "the product is named '$(msi_property "$work/1.0.1.msi" ProductName)'"
msiinfo export "$work/1.0.1.msi" Shortcut | tr -d '\r' | awk -F'\t' '$2 == "ProgramMenuFolder" && $3 == "فيلوناس" && $5 ~ /^\[#/' | grep -q . ||
    fail "no plain Start-menu shortcut named فيلوناس"

# Signed with a certificate made here, and unsigned again.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/test.key" -out "$work/test.crt" -days 2 \
    -subj "/CN=Filonas test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
openssl pkcs12 -export -inkey "$work/test.key" -in "$work/test.crt" -out "$work/test.p12" -passout pass:for-this-test
cp "$work/1.0.1.msi" "$work/signed.msi"
FILONAS_WINDOWS_CERT=$work/test.p12 FILONAS_WINDOWS_CERT_PASSWORD=for-this-test "$here/sign.sh" "$work/signed.msi"
osslsigncode verify -CAfile "$work/test.crt" -in "$work/signed.msi" >"$work/verify.log" 2>&1 ||
    { cat "$work/verify.log"; fail "the signed MSI does not verify against the test certificate"; }
osslsigncode remove-signature -in "$work/signed.msi" -out "$work/unsigned.msi" >/dev/null
cmp -s "$work/unsigned.msi" "$work/1.0.1.msi" || fail "the signed MSI less its signature is not the unsigned MSI"

if ! command -v wine >/dev/null; then
    echo "msiexec not tried: wine is not installed (Debian's wine has it)."
else
    # shellcheck source=packaging/windows/wine_prefix.sh
    . "$here/wine_prefix.sh"
    mkdir "$work/wine"
    make_wine_prefix "$work/wine"
    programs=$(msi_folder)
    before=$(msi_entries)
    msiexec /i "$(winepath -w "$work/1.0.0.msi")" /qn || fail "msiexec /i 1.0.0 /qn failed"
    [ "$(cat "$programs/filonas.exe" 2>/dev/null)" = "program 1.0.0" ] || fail "1.0.0 is not installed in Program Files"
    [ -f "$programs/plugins/platforms/qwindows.dll" ] && [ -f "$programs/licenses/gcc-mingw-w64-x86-64-posix-runtime.txt" ] ||
        fail "1.0.0 did not install every file under its long name: $(cd "$programs" && find . -type f | sort | tr '\n' ' ')"
    msi_shortcut || fail "1.0.0 made no Start-menu shortcut"
    msiexec /i "$(winepath -w "$work/1.0.1.msi")" /qn || fail "msiexec /i 1.0.1 /qn failed"
    [ "$(cat "$programs/filonas.exe" 2>/dev/null)" = "program 1.0.1" ] || fail "1.0.1 did not replace 1.0.0"
    [ "$(msi_entries)" -eq $((before + 1)) ] || fail "$(($(msi_entries) - before)) entries in Programs and Features after the upgrade, not 1"
    code=$(msi_property "$work/1.0.1.msi" ProductCode)
    [ "$(msi_shown_version "$code")" = 1.0.1 ] || fail "Programs and Features does not show version 1.0.1"
    msiexec /x "$(winepath -w "$work/1.0.1.msi")" /qn || fail "msiexec /x 1.0.1 /qn failed"
    [ ! -e "$programs" ] || fail "removing left $(find "$programs" | head -3)"
    ! msi_shortcut || fail "removing left the Start-menu shortcut"
    [ "$(msi_entries)" -eq "$before" ] || fail "removing left an entry in Programs and Features"
    left=$(msi_traces "$work/1.0.0.msi"; msi_traces "$work/1.0.1.msi")
    [ -z "$left" ] || fail "removing left: $(head -n5 <<<"$left" | tr '\n' ' ')"
    [ $status -eq 0 ] && echo "msiexec: 1.0.0 installed silently, upgraded in place to 1.0.1 (one entry), removed leaving nothing"
fi
[ $status -eq 0 ] && echo "PASS: the MSI is the same bytes twice, its codes derived, signed and unsigned again"
exit $status
