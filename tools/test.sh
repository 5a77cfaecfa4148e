#!/usr/bin/env bash
# Installs what is missing, checks that the program builds and runs its demo without the test
# packages, builds Vantero with its tests, makes the test fixtures, starts the
# PostgreSQL server the data-source tests use and a CUPS queue for the printing test, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/install-deps.sh --tests
# The program alone, with every test-only package hidden, then its demo merge.
bash tools/program-build-check.sh
bash tools/build.sh --tests
bash tools/fixtures.sh
pgdir="$(mktemp -d /tmp/vantero-pg.XXXXXX)"
cupsdir="$(mktemp -d /tmp/vantero-cups.XXXXXX)"
trap 'bash "$root/tools/pgserver.sh" stop "$pgdir"; bash "$root/tools/cupsserver.sh" stop "$cupsdir"' EXIT
eval "$(bash tools/pgserver.sh start "$pgdir")"
eval "$(bash tools/cupsserver.sh start "$cupsdir")"
export VANTERO_REQUIRE_SERVERS=1
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
