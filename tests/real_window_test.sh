#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program on a real X server: it maps its main menu titled "فيلوناس", keeps
# running when the exit question is answered No, and ends with status 0 on Yes,
# all from the keyboard as a user without a mouse would.
set -euo pipefail
program=$1

. "$(dirname "$0")/x_server.sh"
x_server=
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    # Gone before the next test's server can take the same display number and lose its socket.
    [ -n "$x_server" ] && kill "$x_server" 2>/dev/null && wait "$x_server" 2>/dev/null || true
}
trap cleanup EXIT
start_x_server -noreset
# On this server only, even from a Wayland desktop.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# Titles are Arabic: without a UTF-8 locale the legacy window name the search reads is garbled.
# LC_ALL, because it overrides LANG wherever it is set.
export LC_ALL=C.UTF-8

fail() {
    echo "FAIL: $*"
    exit 1
}

"$program" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^فيلوناس$' | head -n1) ||
    fail "the main menu was not mapped"
echo "main menu mapped as window $window"

# Keys go to the window that has the keyboard: wait until the menu has it.
for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && break
    sleep 0.1
done
# Focus starts on the first shape button; Exit is the seventh in the focus order.
xdotool key --delay 50 Tab Tab Tab Tab Tab Tab space
timeout 10 xdotool search --sync --onlyvisible --name '^خروج$' >/dev/null || fail "Exit asked nothing"
xdotool key Escape
# The question gone, however long a loaded machine takes to close it.
for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^خروج$' >/dev/null 2>&1 || break
    sleep 0.1
done
kill -0 "$app" 2>/dev/null || fail "answering No ended the program"
xdotool search --onlyvisible --name '^فيلوناس$' >/dev/null || fail "the main menu is gone after No"

xdotool key space
timeout 10 xdotool search --sync --onlyvisible --name '^خروج$' >/dev/null || fail "Exit asked nothing the second time"
xdotool key Return
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "Yes did not end the program"
wait "$app" || status=$?
app=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "PASS: mapped, No kept the menu, Yes ended with status 0"
