# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# For scripts that drive real windows: `. tests/x_server.sh; start_x_server [Xvfb options...]`
# starts a private X server, exports DISPLAY for it and leaves its process id in x_server, for
# the caller to end.
start_x_server() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3>"$display_file" 2>/dev/null &
    x_server=$!
    for _ in $(seq 200); do
        [ -s "$display_file" ] && break
        sleep 0.1
    done
    DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
    [ "$DISPLAY" != : ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY
}
