#!/usr/bin/env bash
# Configures and builds Vantero in build/. A second run rebuilds only what changed.
#   build.sh [--tests] [TARGET...]
# --tests makes every test-only package required (a missing one fails the configure instead of
# leaving its tests out); TARGETs limit the build to those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the tree, so that build/ and build-program/ share their compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=true
require=OFF
if [ "${1:-}" = "--tests" ]; then
    require=ON
    shift
fi
# Configuring again is cheap and picks up packages installed since the last run.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTERO_REQUIRE_TEST_PACKAGES="$require"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build "${targets[@]}" -- -j"$(nproc)"
