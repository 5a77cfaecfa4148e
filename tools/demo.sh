#!/usr/bin/env bash
# Installs what is missing, builds Vantero and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
./build/bin/vantero --version
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the editor on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
    echo "Run ./build/bin/vantero from a desktop session to open it." >&2
    exit 0
fi
exec ./build/bin/vantero "$@"
