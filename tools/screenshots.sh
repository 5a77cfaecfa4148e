#!/usr/bin/env bash
# Builds the screenshot program and renders the documentation's screenshots into
# docs/screenshots (or the folder given). More pictures: add a function to
# tools/screenshots/screenshots.cpp and its name to the table in main.
#   screenshots.sh [FOLDER [NAME...]]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash tools/install-deps.sh --screenshots
cmake --build build --target vantero_screenshots
folder="${1:-docs/screenshots}"
shift || true
# On a real X server (a virtual one), as a user's desktop would show them.
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    ./build/bin/vantero_screenshots "$folder" "$@"
