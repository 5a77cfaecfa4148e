#!/usr/bin/env bash
# Proves that the program builds and runs its demo without any test-only package: configures
# build-program/ with every CMake package and pkg-config module that the test-only Debian
# packages ship hidden, builds the program alone and runs the demo merge from it. A test-only
# dependency creeping into the program's build fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the tree, so that build/ and build-program/ share their compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=true
root="$PWD"
out="$root/build-program"
mkdir -p "$out"

base="$(bash tools/install-deps.sh --print)"
tests_only="$(bash tools/install-deps.sh --print --tests | grep -vxF -f <(echo "$base"))"

cmake_packages=()
pc_modules=()
for package in $tests_only; do
    while IFS= read -r file; do
        case "$file" in
            *.pc) pc_modules+=("$(basename "$file" .pc)") ;;
            */cmake/*Config.cmake) cmake_packages+=("$(basename "$file" Config.cmake)") ;;
            */cmake/*-config.cmake) cmake_packages+=("$(basename "$file" -config.cmake)") ;;
        esac
    done < <(dpkg -L "$package" 2>/dev/null || true)
done

# pkg-config answers "not found" for the hidden modules and passes everything else on.
wrapper="$out/pkg-config-without-test-packages"
{
    echo '#!/bin/sh'
    echo 'for a in "$@"; do'
    echo '    case "$a" in'
    for m in "${pc_modules[@]}"; do
        echo "        $m|$m[\\ \\<\\>=]*) echo \"$m is hidden (test-only)\" >&2; exit 1 ;;"
    done
    echo '    esac'
    echo 'done'
    echo "exec $(command -v pkg-config) \"\$@\""
} > "$wrapper"
chmod +x "$wrapper"

hide=()
for p in "${cmake_packages[@]}"; do hide+=("-DCMAKE_DISABLE_FIND_PACKAGE_$p=ON"); done
echo "Hidden from the program's build: CMake ${cmake_packages[*]:-(none)}; pkg-config ${pc_modules[*]:-(none)}"
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTERO_BUILD_TESTS=OFF -DVANTERO_BUILD_BENCH=OFF \
    -DPKG_CONFIG_EXECUTABLE="$wrapper" "${hide[@]}" --no-warn-unused-cli >/dev/null
cmake --build "$out" --target vantero examples -- -j"$(nproc)"
bash tools/demo-merge.sh "$out"
