#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the arithmetic's WebAssembly module with emscripten and leaves it as OUT_DIR/measure.wasm.
# Usage: web/module/build.sh OUT_DIR. The build itself goes to FILONAS_WASM_BUILD (default
# build-wasm/ beside this repository's other builds), so that a second run only relinks what changed.
set -eu

[ $# -eq 1 ] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
build=${FILONAS_WASM_BUILD:-$here/../../build-wasm}

if [ ! -f "$build/CMakeCache.txt" ]; then
    emcmake cmake -S "$here" -B "$build" -G Ninja >/dev/null
fi
cmake --build "$build" --target measure_module
mkdir -p "$1"
cp "$build/measure.wasm" "$1/measure.wasm"
