#!/usr/bin/env bash
# Runs the two-thread merge under ThreadSanitizer: the layout thread's tests and the bench's
# two-thread route for label, barcode, list and letter templates. Builds in build-tsan/ (apart
# from build/: other flags). Qt itself is not instrumented; tools/tsan-qt.supp says what that
# leaves to suppress. Exits non-zero on a reported race.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=true
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build build-tsan --target tst_layoutthread bench_merge merge_floor -- -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The test forks pdftotext; exitcode 66 marks a run that reported a race.
export TSAN_OPTIONS="suppressions=$PWD/tools/tsan-qt.supp die_after_fork=0 history_size=4 exitcode=66"
./build-tsan/tests/merge/tst_layoutthread
# A letter is a page: 200 of them take as long as 1,000 labels under the checker.
for run in "1000 labels" "1000 barcode" "1000 list" "200 letters"; do
    read -r records kind <<<"$run"
    ./build-tsan/bench/bench_merge "$records" "$kind" --no-glabels --route file2
done | tee build-tsan/bench.txt
! grep -q failed build-tsan/bench.txt
