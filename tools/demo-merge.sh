#!/usr/bin/env bash
# The demo's main job on a built tree: the example address labels and letters merged with the
# example database into PDF files.   demo-merge.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
examples="$build/examples"
"$build/bin/vantero" merge "$examples/address-labels.vnt" -o "$examples/address-labels.pdf"
"$build/bin/vantero" merge "$examples/letter.vnt" -o "$examples/letters.pdf"
echo "The merged labels are in $examples/address-labels.pdf and the letters in $examples/letters.pdf."
