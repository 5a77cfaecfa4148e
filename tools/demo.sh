#!/usr/bin/env bash
# Installs what is missing, builds Vantero and runs its main job on the example data: the
# address-label sheet and the letter merged with the example database, written as PDF files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh vantero examples
bash tools/demo-merge.sh build
echo "Open the templates in the editor with: ./build/bin/vantero build/examples/address-labels.vnt"
