#!/usr/bin/env bash
# Installs what is missing, builds Vantero with its tests, makes the test fixtures, starts the
# PostgreSQL server the data-source tests use and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
bash tools/install-deps.sh --tests
bash tools/build.sh
bash tools/fixtures.sh
pgdir="$(mktemp -d /tmp/vantero-pg.XXXXXX)"
trap 'bash "$root/tools/pgserver.sh" stop "$pgdir"' EXIT
eval "$(bash tools/pgserver.sh start "$pgdir")"
export VANTERO_REQUIRE_SERVERS=1
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
