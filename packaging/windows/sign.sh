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
set -euo pipefail
[ -n "${FILONAS_WINDOWS_CERT:-}" ] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The password reaches osslsigncode in a file of the releaser's alone, never on a command line.
(umask 077 && printf '%s' "${FILONAS_WINDOWS_CERT_PASSWORD:-}" >"$work/password")
options=(-pkcs12 "$FILONAS_WINDOWS_CERT" -readpass "$work/password" -h sha256 -n "فيلوناس")
[ -n "${SOURCE_DATE_EPOCH:-}" ] && options+=(-time "$SOURCE_DATE_EPOCH")
[ -n "${FILONAS_WINDOWS_TIMESTAMP_URL:-}" ] && options+=(-ts "$FILONAS_WINDOWS_TIMESTAMP_URL")
for file in "$@"; do
    osslsigncode sign "${options[@]}" -in "$file" -out "$work/signed" >"$work/log" 2>&1 || {
        cat "$work/log" >&2
        echo "Signing $file failed" >&2
        exit 1
    }
    cat "$work/signed" >"$file"
    rm "$work/signed"
done
