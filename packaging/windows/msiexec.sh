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
