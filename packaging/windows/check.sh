#!/usr/bin/env bash
# Checks the Windows build under wine, on an X server and in a wine prefix of its own, both
# made afresh for each run: the arithmetic's tests, the program folder used as a student would,
# and the installer. Run packaging/windows/build.sh first.
#   packaging/windows/check.sh [--screenshots DIR]   DIR: a picture of every screen under wine
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FILONAS_WINDOWS_BUILD:-$root/build-windows}
build=$out/cmake
qt=$("$here/qt.sh" prefix)
screenshots=
[ "${1:-}" = --screenshots ] && screenshots=$(realpath -m "$2")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
name=filonas-$version-windows-x86_64
stage=$out/$name

work=$(mktemp -d /tmp/filonas-wine.XXXXXX)
xvfb=
cleanup() {
    wineserver -k 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# No offer to install wine's .NET and browser engine, which the program does not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Only wine's own fonts and those the program brings: the host's fonts would hide a face that
# the package lacks.
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/fontconfig</cachedir></fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf
# Arabic window titles need a UTF-8 locale to be found by name.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"

echo "== a wine prefix of our own"
wineboot -i >/dev/null 2>&1
wineserver -w

echo "== the arithmetic's tests, built for Windows"
runtime_dir=$(dirname "$(x86_64-w64-mingw32-gcc-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$qt/bin;$runtime_dir;/usr/x86_64-w64-mingw32/lib" \
    ctest --test-dir "$build" --output-on-failure --timeout 300 --no-tests=error

# Window positions in the program's own pixels, from the screens' designs.
window_named() { # title, seconds
    timeout "$2" xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n1
}
click() { # window, x, y
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
client_size() {
    xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'
}

# Opens the cylinder, computes 7 and 2's volume, reads it back, goes Back and exits with Yes.
use_program() { # program folder
    local folder=$1 program menu cylinder result question status=0
    (cd "$folder" && exec wine ./filonas.exe) &
    program=$!
    menu=$(window_named فيلوناس 60) || fail "the main menu was not mapped"
    [ "$(client_size "$menu")" = 227x166 ] || fail "the main menu is $(client_size "$menu"), not 227x166"
    [ -n "$screenshots" ] && import -window root "$screenshots/form1.png"

    click "$menu" 164 100 # Command3, the cylinder
    cylinder=$(window_named الأسطوانة 20) || fail "the cylinder screen did not open"
    xdotool type --delay 80 7
    xdotool key Tab
    xdotool type --delay 80 2
    click "$cylinder" 232 108 # Command1, the volume
    click "$cylinder" 64 148  # T3, the result box
    xdotool key ctrl+a ctrl+c
    sleep 0.5
    result=$(timeout 10 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$result" = 308 ] || fail "the cylinder's volume for 7 and 2 read '$result', not 308"
    [ -n "$screenshots" ] && import -window root "$screenshots/form4.png"

    click "$cylinder" 36 180 # Command4, Back
    menu=$(window_named فيلوناس 20) || fail "Back did not show the main menu"
    click "$menu" 36 140 # Command7, Exit
    question=$(window_named خروج 20) || fail "Exit asked nothing"
    [ -n "$screenshots" ] && import -window root "$screenshots/exit_question.png"
    xdotool key --window "$question" Return
    timeout 20 tail --pid="$program" -f /dev/null || fail "Yes did not end the program"
    wait "$program" || status=$?
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

echo "== the program folder, as unpacked from the zip"
use_program "$stage"
echo "PASS: 308 for the cylinder of 7 and 2, Back, Exit and Yes with status 0"

if [ -n "$screenshots" ]; then
    mkdir -p "$screenshots"
    # Every other screen, opened from the main menu: its button's centre, and its Back's.
    declare -A buttons=([form2]="164 52 36 212" [form3]="164 76 44 164" [form5]="60 76 40 124"
        [form6]="60 52 32 172" [form7]="60 100 28 116" [form8]="100 140 36 236")
    (cd "$stage" && exec wine ./filonas.exe) &
    program=$!
    for screen in form2 form3 form5 form6 form7 form8; do
        read -r x y back_x back_y <<<"${buttons[$screen]}"
        menu=$(window_named فيلوناس 60) || fail "the main menu was not mapped"
        click "$menu" "$x" "$y"
        sleep 1.5
        import -window root "$screenshots/$screen.png"
        xdotool mousemove "$back_x" "$back_y" # Back, in screen pixels below
        window=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$window" ] && click "$window" "$back_x" "$back_y"
    done
    kill "$program" 2>/dev/null || true
    wineserver -k
    echo "screenshots in $screenshots"
fi

echo "== the installer, silently"
wine "$out/$name-setup.exe" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Filonas"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/فيلوناس.lnk"
[ -f "$installed/filonas.exe" ] || fail "the installer put no filonas.exe into $installed"
[ -f "$installed/plugins/platforms/qwindows.dll" ] || fail "the installer left out the plugins"
[ -f "$shortcut" ] || fail "the installer made no Start-menu entry"
grep -q 'Uninstall\\\\org.filonas.Filonas' "$WINEPREFIX/system.reg" || fail "no entry in Apps and features"
use_program "$installed"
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
echo "PASS: uninstalled, nothing left"
