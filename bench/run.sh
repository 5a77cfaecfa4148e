#!/usr/bin/env bash
# Builds and runs the benchmarks, one core each, and prints their figures.
#   bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh >/dev/null
echo "== barcodes (Modul 2, Height 50, angle 0; one core)"
taskset -c 0 ./build/bench/barcode_bench
