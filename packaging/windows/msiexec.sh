# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# For the scripts that read the MSI and install it under wine's msiexec:
# `. packaging/windows/msiexec.sh`; what touches wine needs make_wine_prefix first
# (packaging/windows/wine_prefix.sh).
msi_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

msi_folder() { echo "$WINEPREFIX/drive_c/Program Files/Filonas"; }
# Windows puts a per-machine install's shortcut among every user's programs; wine 8 puts it among
# the installing user's, whatever ALLUSERS says. Either will do.
msi_shortcut() {
    [ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/فيلوناس.lnk" ] ||
        [ -f "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/فيلوناس.lnk" ]
}
# msiexec with its arguments, until wine has finished; its status is msiexec's.
msiexec() {
    local status=0
    wine msiexec "$@" >/dev/null 2>&1 || status=$?
    wineserver -w
    return $status
}
# A property of an MSI file, as its Property table holds it.
msi_property() { # file, name
    msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v name="$2" '$1 == name { print $2 }'
}
# How many products Programs and Features lists (an MSI's key is its product code, in braces).
msi_entries() { wine reg query "$msi_uninstall" 2>/dev/null | tr -d '\r' | grep -c '^HKEY.*{' || true; }
# The version Programs and Features shows for a product code, if it lists that product.
msi_shown_version() { # product code
    wine reg query "$msi_uninstall\\$1" /v DisplayVersion 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'
}
# A code as Windows Installer writes it into its own keys: each group's hex digits reversed, the
# last two groups byte by byte.
msi_packed_code() { # {code}
    awk -v code="$1" 'BEGIN {
        g = toupper(code); gsub(/[{}-]/, "", g)
        for (i = 8; i >= 1; --i) packed = packed substr(g, i, 1)
        for (i = 12; i >= 9; --i) packed = packed substr(g, i, 1)
        for (i = 16; i >= 13; --i) packed = packed substr(g, i, 1)
        for (i = 17; i < 33; i += 2) packed = packed substr(g, i + 1, 1) substr(g, i, 1)
        print packed
    }'
}
# What the prefix still holds of the program, whichever installer put it there: registry lines
# naming it, and files and folders named for it. Nothing, once it is removed.
program_traces() {
    grep -i -h -F filonas "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true
    find "$WINEPREFIX/drive_c" \( -iname '*filonas*' -o -name '*فيلوناس*' \) -printf 'C:/%P\n'
}
# The same, and what Windows Installer keeps of an MSI's product: registry lines naming its
# product code (as written or packed) or its upgrade code, and its copy of the MSI.
msi_traces() { # msi file
    local product upgrade
    product=$(msi_property "$1" ProductCode)
    upgrade=$(msi_property "$1" UpgradeCode)
    program_traces
    grep -i -h -F -e "$product" -e "$(msi_packed_code "$product")" -e "$(msi_packed_code "$upgrade")" \
        "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true
    find "$WINEPREFIX/drive_c/windows/Installer" -iname '*.msi' -printf 'C:/windows/Installer/%P\n' 2>/dev/null || true
}
