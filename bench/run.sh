#!/usr/bin/env bash
# Builds Vantero with its benchmarks and runs them, printing their figures. Each runs on one
# core where taskset is there, so that the figures mean one core; the two-thread merge runs on
# both.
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

echo "== merge on one core: labels, letters and lists to PDF through the command line's and the merge dialog's routes"
"${pin[@]}" ./build/bench/bench_merge --route file
"${pin[@]}" ./build/bench/bench_merge --route dialog --no-glabels
# Not pinned: the layout of the next sheets runs on the second core while the merging thread
# paints (target: 100,000 labels in at most 5 s).
echo "== merge on two cores: the command line's route"
./build/bench/bench_merge --route file2 --no-glabels

echo "== merge with Edit/Preview: the example's labels ready to edit in the editor"
"${pin[@]}" ./build/bench/bench_editpreview build/examples 3000

# Data sources: a 1,000,000-row CSV beside sqlite3's own .import of the same file (within 2x of
# its time and memory), a filtered query over it, a folder of three such files listed (under
# 1 s), a 200,000-row .xlsx read streaming (under 150 MB) and a 65,536-row .xls.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/csv" "$work/folder"
echo "== data sources"
"${pin[@]}" ./build/bench/bench_datasource csv "$work/csv"
"${pin[@]}" ./build/bench/bench_datasource query "$work/csv"
"${pin[@]}" ./build/bench/bench_datasource folder "$work/folder"
cc -O1 -o "$work/make_big_xlsx" bench/make_big_xlsx.c -lxlsxwriter
"$work/make_big_xlsx" "$work/big.xlsx" 200000
"${pin[@]}" ./build/bench/bench_datasource xlsx "$work/big.xlsx"
perl tests/datasource/fixtures/make_xls.pl "$work/big.xls" 65536
"${pin[@]}" ./build/bench/bench_datasource xls "$work/big.xls"
