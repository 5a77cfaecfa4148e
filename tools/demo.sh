#!/usr/bin/env bash
# Installs what is missing, builds Vantero and runs its main job on the example data: the
# address-label sheet and the letter merged with the example database, written as PDF files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh vantero examples
examples="$PWD/build/examples"
./build/bin/vantero merge "$examples/address-labels.vnt" -o "$examples/address-labels.pdf"
./build/bin/vantero merge "$examples/letter.vnt" -o "$examples/letters.pdf"
echo "The merged labels are in $examples/address-labels.pdf and the letters in $examples/letters.pdf."
echo "Open the templates in the editor with: ./build/bin/vantero $examples/address-labels.vnt"
