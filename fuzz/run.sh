#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets (once, with clang, without Qt) and runs each for a bounded time.
# Usage: fuzz/run.sh [seconds per target, default 30]. Exits non-zero on any finding; the
# input that broke a target is left as build-fuzz/findings/<target>-crash-*.
set -eu

seconds=${1:-30}
here=$(cd "$(dirname "$0")" && pwd)
build=${FILONAS_FUZZ_BUILD:-$here/../build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF
fi
cmake --build "$build" --target fuzz_read_number fuzz_calculate fuzz_decimal fuzz_answer

status=0
for target in read_number calculate decimal answer; do
    work=$here/corpus-run/$target
    mkdir -p "$work" "$build/findings"
    echo "== fuzz_$target for ${seconds} s"
    "$build/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" "$work" "$here/corpus/$target" || status=1
done
exit $status
