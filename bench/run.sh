#!/usr/bin/env bash
# Builds Vantero with its benchmarks and runs them, printing their figures. Each runs on one
# core where taskset is there, so that the figures mean one core.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --tests --bench
bash tools/build.sh >/dev/null
pin=()
if command -v taskset >/dev/null; then
    pin=(taskset -c 0)
fi
export QT_QPA_PLATFORM=offscreen

echo "== template document: save, load, editor conversion"
"${pin[@]}" ./build/bench/bench_document
echo "== barcodes (Modul 2, Height 50, angle 0)"
"${pin[@]}" ./build/bench/barcode_bench

echo "== merge: labels, letters and lists to PDF through the command line's and the merge dialog's routes"
"${pin[@]}" ./build/bench/bench_merge

# Data sources: connected, imported and queried in at most 1 s with at most 100 MB peak memory.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/csv"
echo "== data sources"
"${pin[@]}" ./build/bench/bench_datasource csv "$work/csv"
perl tests/datasource/fixtures/make_xls.pl "$work/big.xls" 65536
"${pin[@]}" ./build/bench/bench_datasource xls "$work/big.xls"
