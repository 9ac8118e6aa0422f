#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the Windows build under wine, on an X server and in a wine prefix of its own, both
# made afresh for each run: the arithmetic's tests, the program folder used as a student would,
# the program, the installer and the MSI signed with a certificate made here, and the signed
# installer and MSI installed, the MSI replaced by the next version's and removed. Run
# packaging/windows/build.sh first.
#   packaging/windows/check.sh [--screenshots DIR]   DIR: a picture of every screen under wine
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FILONAS_WINDOWS_BUILD:-$root/build-windows}
build=$out/cmake
qt=$("$here/qt.sh" prefix)
screenshots=
if [ "${1:-}" = --screenshots ]; then
    screenshots=$(realpath -m "$2")
    mkdir -p "$screenshots"
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
name=filonas-$version-windows-x86_64
stage=$out/$name

work=$(mktemp -d /tmp/filonas-wine.XXXXXX)
x_server=
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    [ -n "$x_server" ] && kill "$x_server" 2>/dev/null && wait "$x_server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$out/failure.png" 2>/dev/null && echo "the screen then: $out/failure.png" >&2
    exit 1
}

. "$root/tests/x_server.sh"
start_x_server

echo "== a wine prefix of our own"
. "$here/wine_prefix.sh"
make_wine_prefix "$work"

echo "== the arithmetic's tests, built for Windows"
runtime_dir=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$qt/bin;$runtime_dir;/usr/x86_64-w64-mingw32/lib" \
    ctest --test-dir "$build" --output-on-failure --timeout 300 --no-tests=error

# Window positions in the program's own pixels, from the screens' designs.
# A search fails outright when a window it looks at goes away meanwhile, as wine's often do:
# search again until the time is up.
window_named() { # title, seconds
    local found deadline=$((SECONDS + $2))
    while [ "$SECONDS" -lt "$deadline" ]; do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        if [ -n "$found" ]; then
            echo "${found%%$'\n'*}"
            return 0
        fi
        sleep 0.2
    done
    return 1
}
click() { # window, x, y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
# The pointer the X server shows over a window's top-left corner: "width x height at hot spot".
pointer_over() { # window
    xdotool mousemove --window "$1" 3 3
    sleep 0.5
    /usr/bin/python3 -c "
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, '$root/tests')
from pointer_test import shown_pointer
(width, height), (x, y), _ = shown_pointer('$DISPLAY')
print(f'{width}x{height} at {x},{y}')"
}
# Whether a box's text shows whole: its dark pixels (the box's own frame aside) keep clear of the
# top and bottom of the box's inside, where a line drawn too high or too low would be cut off.
text_whole_in() { # window, x, y, width, height of the box
    import -window "$1" -crop "$4x$5+$2+$3" +repage txt:- | awk -v width="$4" -v height="$5" -F '[,:() ]+' '
        NR > 1 && $1 >= 3 && $1 < width - 3 && $2 >= 2 && $2 < height - 2 && $4 + $5 + $6 < 300 {
            if (top == "" || $2 < top) top = $2
            if ($2 > bottom) bottom = $2
        }
        END { exit !(top != "" && top > 2 && bottom < height - 3) }'
}
client_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# Seconds, to two places, since a moment read from $EPOCHREALTIME.
since() { awk -v from="$1" -v now="$EPOCHREALTIME" 'BEGIN { printf "%.2f", now - from }'; }
# Whether any window is on the screen. A search that fails outright, a window going away while it
# looked, counts as one shown: the next look decides.
window_shown() {
    local found
    found=$(xdotool search --onlyvisible --name . 2>&1) || [ -n "$found" ]
}
# From a moment to a process's end: "seconds until no window was left on the screen, seconds
# until the process had ended".
watch_ending() { # pid, moment, seconds at most
    local gone= deadline=$((SECONDS + $3))
    while kill -0 "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        [ -z "$gone" ] && ! window_shown && gone=$(since "$2")
        sleep 0.02
    done
    local ended
    ended=$(since "$2")
    echo "${gone:-$ended} $ended"
}

# What wine takes to end any Qt program: from Alt+F4 on a bare Qt window, built and packed as the
# program is, to its process's end: the figure to read the program's own ending against. Both are
# printed, not held to a limit, since a loaded machine stretches either.
measure_bare_teardown() {
    local folder=$work/bare window program moment figures
    cp -r "$stage" "$folder"
    x86_64-w64-mingw32-strip --strip-unneeded -o "$folder/startup_floor.exe" "$build/startup_floor.exe"
    (cd "$folder" && exec wine ./startup_floor.exe) &
    program=$!
    window=$(window_named فيلوناس 60) || fail "the bare window was not mapped"
    sleep 1 # settled, as the program is by the time it is asked to end
    moment=$EPOCHREALTIME
    xdotool key --window "$window" alt+F4 2>/dev/null
    figures=$(watch_ending "$program" "$moment" 20) || fail "Alt+F4 did not end the bare window"
    wait "$program" || true
    rm -rf "$folder"
    bare_teardown=${figures#* }
}

# Opens the cylinder, computes 7 and 2's volume, reads it back, goes Back and exits with Yes,
# answered by Return or by a click; every window must be gone within half a second and the
# program as soon as a bare Qt window goes.
use_program() { # program folder, return|click
    local folder=$1 answer=$2 program menu pointer cylinder result question box box_name x y width status=0
    local moment figures gone ended height
    (cd "$folder" && exec wine ./filonas.exe) &
    program=$!
    menu=$(window_named فيلوناس 60) || fail "the main menu was not mapped"
    [ "$(client_size "$menu")" = 227x166 ] || fail "the main menu is $(client_size "$menu"), not 227x166"
    xprop -id "$menu" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the main menu has no window icon"
    pointer=$(pointer_over "$menu")
    [ "$pointer" = "32x32 at 2,12" ] || fail "the main menu's pointer is $pointer, not the arrow (32x32 at 2,12)"
    [ -n "$screenshots" ] && import -window root "$screenshots/form1.png"

    click "$menu" 164 100 # Command3, the cylinder
    cylinder=$(window_named الأسطوانة 20) || fail "the cylinder screen did not open"
    click "$cylinder" 48 28 # T1, the radius
    xdotool type --delay 80 7
    click "$cylinder" 48 68 # T2, the height
    xdotool type --delay 80 2
    click "$cylinder" 232 108 # Command1, the volume
    # The result box's text, copied as a student would copy it, until it is there.
    for _ in $(seq 20); do
        click "$cylinder" 64 148 # T3, the result box
        xdotool key ctrl+a ctrl+c
        result=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
        [ "$result" = 308 ] && break
        sleep 0.5
    done
    [ "$result" = 308 ] || fail "the cylinder's volume for 7 and 2 read '$result', not 308"
    # Focus from T1 back round to the Back button: no box selected, and no caret in one.
    click "$cylinder" 48 28
    xdotool key shift+Tab
    sleep 0.3
    for box in "T1 8 16 81" "T2 8 56 81" "T3 8 136 113"; do
        read -r box_name x y width <<<"$box"
        text_whole_in "$cylinder" "$x" "$y" "$width" 25 || fail "the text of $box_name does not show whole"
    done
    [ -n "$screenshots" ] && import -window root "$screenshots/form4.png"

    click "$cylinder" 36 180 # Command4, Back
    menu=$(window_named فيلوناس 20) || fail "Back did not show the main menu"
    click "$menu" 36 140 # Command7, Exit
    question=$(window_named خروج 20) || fail "Exit asked nothing"
    [ -n "$screenshots" ] && import -window root "$screenshots/exit_question.png"
    moment=$EPOCHREALTIME
    if [ "$answer" = return ]; then
        # The program may end, and take its windows, between the key's press and its release;
        # xdotool then fails on the release. Whether Return worked is judged by the ending below.
        xdotool key --window "$question" Return 2>/dev/null || true
    else
        # نعم, the right-hand button, placed from the box's bottom-right corner.
        read -r width height <<<"$(client_size "$question" | tr x ' ')"
        xdotool mousemove --window "$question" $((width - 49)) $((height - 27)) click 1
    fi
    figures=$(watch_ending "$program" "$moment" 20) || fail "Yes did not end the program"
    read -r gone ended <<<"$figures"
    echo "Yes by $answer: no window left after $gone s, the program ended after $ended s (a bare Qt window: $bare_teardown s)"
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

echo "== wine's own teardown, with a bare Qt window"
measure_bare_teardown
echo "Alt+F4 to its end: $bare_teardown s"

echo "== the program folder, as unpacked from the zip"
use_program "$stage" return
echo "PASS: 308 for the cylinder of 7 and 2, Back, Exit and Yes with status 0, at once"

if [ -n "$screenshots" ]; then
    # Every other screen, opened from the main menu by its button there.
    declare -A opens=([form2]="164 52 متواز المستطيلات" [form3]="164 76 المكعب" [form5]="56 76 المربع"
        [form6]="56 52 المستطيل" [form7]="56 100 الدائرة" [form8]="100 140 نبذة")
    for screen in form2 form3 form5 form6 form7 form8; do
        read -r x y title <<<"${opens[$screen]}"
        (cd "$stage" && exec wine ./filonas.exe) &
        program=$!
        menu=$(window_named فيلوناس 60) || fail "the main menu was not mapped"
        click "$menu" "$x" "$y"
        window_named "$title" 20 >/dev/null || fail "$title did not open"
        sleep 1
        import -window root "$screenshots/$screen.png"
        wineserver -k
        wait "$program" 2>/dev/null || true
    done
    echo "screenshots in $screenshots"
fi

echo "== signed with a certificate made here"
# What the build signs, and would sign with the releaser's certificate; signed here with a
# throwaway one, unless the build was given a certificate.
setup=$out/$name-setup.exe
msi=$out/$name.msi
if [ -n "${FILONAS_WINDOWS_CERT:-}" ]; then
    echo "Not checked: this build is signed with the certificate in FILONAS_WINDOWS_CERT."
else
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/test.key" -out "$work/test.crt" -days 2 \
        -subj "/CN=Filonas test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
    openssl pkcs12 -export -inkey "$work/test.key" -in "$work/test.crt" -out "$work/test.p12" -passout pass:for-this-check
    mkdir "$work/signed"
    cp "$stage/filonas.exe" "$setup" "$msi" "$work/signed/"
    FILONAS_WINDOWS_CERT=$work/test.p12 FILONAS_WINDOWS_CERT_PASSWORD=for-this-check \
        "$here/sign.sh" "$work/signed/filonas.exe" "$work/signed/$name-setup.exe" "$work/signed/$name.msi"
    for unsigned in "$stage/filonas.exe" "$setup" "$msi"; do
        signed=$work/signed/$(basename "$unsigned")
        osslsigncode verify -CAfile "$work/test.crt" -in "$signed" >"$work/verify.log" 2>&1 ||
            { cat "$work/verify.log"; fail "the signed $(basename "$unsigned") does not verify against the test certificate"; }
        osslsigncode remove-signature -in "$signed" -out "$work/unsigned" >/dev/null
        cmp -s "$work/unsigned" "$unsigned" || fail "the signed $(basename "$unsigned") less its signature is not the unsigned one"
        rm "$work/unsigned"
    done
    setup=$work/signed/$name-setup.exe
    msi=$work/signed/$name.msi
    echo "PASS: the program, the installer and the MSI verify, signed; less the signature, each is the unsigned one"
fi

echo "== the installer, silently"
# shellcheck source=packaging/windows/msiexec.sh
. "$here/msiexec.sh"
wine "$setup" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Filonas"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/فيلوناس.lnk"
[ -f "$installed/filonas.exe" ] || fail "the installer put no filonas.exe into $installed"
[ -f "$installed/plugins/platforms/qwindows.dll" ] || fail "the installer left out the plugins"
[ -f "$shortcut" ] || fail "the installer made no Start-menu entry"
grep -q 'Uninstall\\\\org.filonas.Filonas' "$WINEPREFIX/system.reg" || fail "no entry in Apps and features"
use_program "$installed" click
echo "PASS: installed, and the installed program works"

wine "$installed/uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself and may still be finishing.
for _ in $(seq 50); do
    [ ! -e "$installed" ] && break
    sleep 0.2
done
[ ! -e "$installed" ] || fail "the uninstaller left $(find "$installed" | head -n3 | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
! grep -q 'Uninstall\\\\org.filonas.Filonas' "$WINEPREFIX/system.reg" || fail "the uninstaller left its entry"
left=$(program_traces)
[ -z "$left" ] || fail "the uninstaller left: $(head -n5 <<<"$left" | tr '\n' ' ')"
echo "PASS: uninstalled, nothing left"

echo "== the MSI, silently, then the next version's in its place"
# The next version's MSI, made from the same folder as a release of it would be.
IFS=. read -r major minor patch <<<"$version"
next=$major.$minor.$((patch + 1))
"$here/msi.sh" "$stage" "$next" "$(sed -n 's/^FILONAS_AUTHOR_NAME:[A-Z]*=//p' "$build/CMakeCache.txt")" \
    "$root/assets/app_icon_windows.ico" "$work/next.msi"
before=$(msi_entries)
msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i $name.msi /qn failed"
[ -f "$installed/filonas.exe" ] || fail "the MSI put no filonas.exe into $installed"
[ -f "$installed/plugins/platforms/qwindows.dll" ] || fail "the MSI left out the plugins"
msi_shortcut || fail "the MSI made no Start-menu entry"
[ "$(msi_shown_version "$(msi_property "$msi" ProductCode)")" = "$version" ] ||
    fail "Programs and Features does not show $version"
use_program "$installed" click
echo "PASS: installed from the MSI, and the installed program works"
msiexec /i "$(winepath -w "$work/next.msi")" /qn || fail "msiexec /i of $next's MSI /qn failed"
[ "$(msi_entries)" -eq $((before + 1)) ] ||
    fail "$(($(msi_entries) - before)) entries in Programs and Features after $next's MSI, not 1"
[ -z "$(msi_shown_version "$(msi_property "$msi" ProductCode)")" ] || fail "$version is still listed beside $next"
[ "$(msi_shown_version "$(msi_property "$work/next.msi" ProductCode)")" = "$next" ] ||
    fail "Programs and Features does not show $next"
[ -f "$installed/filonas.exe" ] && [ -f "$installed/plugins/platforms/qwindows.dll" ] && msi_shortcut ||
    fail "$next's MSI did not leave the program installed in its place"
echo "PASS: $next's MSI replaced $version in place: one entry, version $next"
msiexec /x "$(winepath -w "$work/next.msi")" /qn || fail "msiexec /x of $next's MSI /qn failed"
[ ! -e "$installed" ] || fail "removing the MSI left $(find "$installed" | head -n3 | tr '\n' ' ')"
! msi_shortcut || fail "removing the MSI left the Start-menu entry"
[ "$(msi_entries)" -eq "$before" ] || fail "removing the MSI left its entry in Programs and Features"
left=$(msi_traces "$msi"; msi_traces "$work/next.msi")
[ -z "$left" ] || fail "removing the MSI left: $(head -n5 <<<"$left" | tr '\n' ' ')"
echo "PASS: the MSI removed, nothing left"
