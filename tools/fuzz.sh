#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a while on its seeds
# (and the corpus earlier runs grew).
#   fuzz.sh [SECONDS]   (default 60 per target; the test run uses a few seconds each)
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=true
seconds="${1:-60}"
bash tools/install-deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTERO_FUZZ=ON -DVANTERO_BUILD_TESTS=OFF -DVANTERO_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_targets -- -j"$(nproc)"
status=0
for target in build-fuzz/tests/fuzz/fuzz_*; do
    # AUTOMOC leaves fuzz_*_autogen folders beside the executables.
    [ -f "$target" ] && [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus" build-fuzz/artifacts
    extra=()
    seeds=(tests/fuzz/seeds/"$name")
    case "$name" in
        # Large enough to reach the limits a template file may make.
        fuzz_documentfile) extra=(-max_len=1048576) ;;
        # Files other programs wrote, made by the test fixtures (tools/fixtures.sh) when present.
        fuzz_xlsx|fuzz_mdb)
            kind="${name#fuzz_}"
            mkdir -p "build-fuzz/seeds/$name"
            cp build/fixtures/*."$kind" "build-fuzz/seeds/$name/" 2>/dev/null || true
            seeds+=("build-fuzz/seeds/$name")
            extra=(-max_len=1048576)
            ;;
    esac
    echo "== $name for ${seconds}s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix=build-fuzz/artifacts/ "${extra[@]}" \
            -print_final_stats=1 "$corpus" "${seeds[@]}" 2>"build-fuzz/$name.log"; then
        tail -40 "build-fuzz/$name.log"
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^Done" "build-fuzz/$name.log" | tr '\n' ' '
    echo
done
exit $status
