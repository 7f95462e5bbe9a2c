#!/usr/bin/env bash
# Makes the example pictures of the editor macros shipped in data/macroEditor/
# (and its default picture) by replaying each macro on a real photo with the
# program's own code: builds tools/editor_macro_examples in build-tools/ and
# runs it on a photo from scripts/sample-photos.sh.
#
#   scripts/macro-examples.sh [PHOTO.jpg]
set -euo pipefail
cd "$(dirname "$0")/.."

PHOTOS=${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}
PHOTO=${1:-$PHOTOS/photos/Bridge_by_Sander_Klootwijk.jpg}
[ -f "$PHOTO" ] || scripts/sample-photos.sh "$PHOTOS"

cmake -S . -B build-tools -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVA_TESTS=OFF -DPICTROVA_TOOLS=ON >/dev/null
cmake --build build-tools --target editor_macro_examples
QT_QPA_PLATFORM=offscreen build-tools/bin/editor_macro_examples "$PHOTO" data/macroEditor 640
