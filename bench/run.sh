#!/usr/bin/env bash
# Builds Vantero with its benchmarks and runs every one, printing its figures. Each runs on one
# core where taskset is there, so that the figures mean one core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh >/dev/null
pin=()
if command -v taskset >/dev/null; then
    pin=(taskset -c 0)
fi
for bench in build/bench/bench_* build/bench/*_bench; do
    [ -f "$bench" ] && [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    QT_QPA_PLATFORM=offscreen "${pin[@]}" "$bench"
done
