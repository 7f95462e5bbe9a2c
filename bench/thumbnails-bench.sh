#!/usr/bin/env bash
# Thumbnail tiles against vipsthumbnail on the same photos, in one run pinned
# to one core: tiles per second from an empty cache, the time to build and
# paint a screenful of 40 tiles from a warm cache, vipsthumbnail --size 110
# with VIPS_CONCURRENCY=1, and the ratio; then the screenful from an empty
# cache as the grid shows it (wall and whole-process CPU) and the resident
# memory once its folder is left. CPU=all runs on every core.
#
# Usage: bench/thumbnails-bench.sh FOLDER [FOLDER...]
#   Each FOLDER of JPEG photos is one set, named after the folder (for the
#   photo corpus: its folder200/ and grain40/). A set "progressive" is added:
#   the first PROGRESSIVE_N photos of the first folder re-encoded progressive.
#   BUILD_DIR: a Release build with -DPICTROVA_BENCH=ON (default: build-rel);
#   the benchmark is built there when missing.
#   PROGRESSIVE_N: default 20. CPU: the core to run on (default 1), or all.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-rel}
PROGRESSIVE_N=${PROGRESSIVE_N:-20}
CPU=${CPU:-1}
[ $# -ge 1 ] || { sed -n '2,16p' "$0" >&2; exit 1; }

# vipsthumbnail, the peer we compare with.
if ! command -v vipsthumbnail >/dev/null; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends libvips-tools
fi

BENCH=$BUILD_DIR/bin/thumbnails_bench
if [ ! -x "$BENCH" ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICTROVA_BENCH=ON -DPICTROVA_TESTS=OFF >/dev/null
  cmake --build "$BUILD_DIR" --target thumbnails_bench
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
args=()
first=""
for folder in "$@"; do
  folder=$(cd "$folder" && pwd)
  [ -n "$first" ] || first=$folder
  args+=(--set "$(basename "$folder")=$folder")
done

# Progressive copies and a screenful of 40 from the first folder.
mkdir -p "$WORK/progressive" "$WORK/screenful"
export VIPS_WARNING=0
mapfile -t photos < <(find "$first" -maxdepth 1 -iname '*.jpg' | sort)
for photo in "${photos[@]:0:$PROGRESSIVE_N}"; do
  vips copy "$photo" "$WORK/progressive/$(basename "$photo")[Q=92,subsample-mode=on,interlace=true]"
done
for photo in "${photos[@]:0:40}"; do
  ln -s "$photo" "$WORK/screenful/"
done
args+=(--set "progressive=$WORK/progressive" --screenful "$WORK/screenful")

# Every photo read once, so both sides start from the page cache.
find "$@" "$WORK/progressive" -iname '*.jpg' -exec cat {} + > /dev/null

PIN=()
[ "$CPU" != all ] && command -v taskset >/dev/null && PIN=(taskset -c "$CPU")
"${PIN[@]}" "$BENCH" --data "$ROOT/data" "${args[@]}"
