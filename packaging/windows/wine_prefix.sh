# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# For the scripts that run the Windows program under wine: `. packaging/windows/wine_prefix.sh;
# make_wine_prefix FOLDER` makes a wine prefix of its own in FOLDER/prefix and exports what wine
# needs to run the program there, the same for every script. `WINEPREFIX=FOLDER/prefix
# wineserver -k` ends what is left of it.
make_wine_prefix() { # folder
    export WINEPREFIX=$1/prefix WINEARCH=win64 WINEDEBUG=-all
    # No offer to install wine's .NET and browser engine, which the program does not use.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Only wine's own fonts and those the program brings: the host's fonts would hide a face that
    # the package lacks.
    cat >"$1/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$1/fontconfig</cachedir></fontconfig>
CONF
    export FONTCONFIG_FILE=$1/fonts.conf
    # Arabic window titles need a UTF-8 locale to be found by name.
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
    # The Windows toolkit has its own platform only, whatever a test run chose for Linux's.
    unset QT_QPA_PLATFORM
    wineboot -i >/dev/null 2>&1
    wineserver -w
}
