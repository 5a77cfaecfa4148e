#!/usr/bin/env bash
# Builds and runs the benchmarks and prints their figures. Targets: each data source connected,
# imported and queried in at most 1 s with at most 100 MB peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/csv"
./build/bench/bench_datasource csv "$work/csv"
perl tests/datasource/fixtures/make_xls.pl "$work/big.xls" 65536
./build/bench/bench_datasource xls "$work/big.xls"
