#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs Windows files in place with osslsigncode (Authenticode, SHA-256) when the releaser gives a
# certificate: FILONAS_WINDOWS_CERT (a PKCS#12 file) and FILONAS_WINDOWS_CERT_PASSWORD, and
# FILONAS_WINDOWS_TIMESTAMP_URL for a time-stamp server only when one is given. Without a
# certificate it leaves them as they are. The signing time is SOURCE_DATE_EPOCH's, so that
# `osslsigncode remove-signature` gives back the unsigned file's bytes.
#   packaging/windows/sign.sh FILE...
# osslsigncode does not give back every file as it found it: taking a signature off an NSIS
# installer leaves its header's checksum filled in and its end padded, and a signed MSI's compound
# file keeps the order that signing gave it. --settle passes unsigned files once through signing,
# with a key made for that moment and thrown away, and back; any signature taken off them later
# then gives back these same bytes.
#   packaging/windows/sign.sh --settle FILE...
set -euo pipefail
settle=
if [ "${1:-}" = --settle ]; then
    settle=1
    shift
elif [ -z "${FILONAS_WINDOWS_CERT:-}" ]; then
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$settle" ]; then
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/once.key" -out "$work/once.crt" -days 1 \
        -subj /CN=once 2>/dev/null
    options=(-certs "$work/once.crt" -key "$work/once.key")
else
    # The password reaches osslsigncode in a file of the releaser's alone, never on a command line.
    (umask 077 && printf '%s' "${FILONAS_WINDOWS_CERT_PASSWORD:-}" >"$work/password")
    options=(-pkcs12 "$FILONAS_WINDOWS_CERT" -readpass "$work/password" -h sha256 -n "فيلوناس")
    [ -n "${SOURCE_DATE_EPOCH:-}" ] && options+=(-time "$SOURCE_DATE_EPOCH")
    [ -n "${FILONAS_WINDOWS_TIMESTAMP_URL:-}" ] && options+=(-ts "$FILONAS_WINDOWS_TIMESTAMP_URL")
fi
for file in "$@"; do
    {
        osslsigncode sign "${options[@]}" -in "$file" -out "$work/signed" &&
            if [ -n "$settle" ]; then
                osslsigncode remove-signature -in "$work/signed" -out "$work/unsigned" && mv "$work/unsigned" "$work/signed"
            fi
    } >"$work/log" 2>&1 || {
        cat "$work/log" >&2
        echo "Signing $file failed" >&2
        exit 1
    }
    # Written into the file as it is, which keeps its mode.
    cat "$work/signed" >"$file"
    rm "$work/signed"
done
