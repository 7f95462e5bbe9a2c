#!/usr/bin/env bash
# Resident memory through a scripted viewing session: the real program is
# started under a private Xvfb on the first of ten 24 MP photos, steps to the
# next picture (Page Down) ten times and then to a small picture, and its
# VmRSS and VmHWM are read once the screen has settled after each step.
#
# Usage: bench/memory-session.sh [PHOTO.jpg]
#   PHOTO (default: the 24 MP photo of scripts/sample-photos.sh) is copied
#   ten times into a folder of its own, followed by a 640 x 480 picture;
#   PHOTOS="a.jpg b.jpg ..." names ten photos to copy instead.
#   BUILD_DIR: a Release build (default: build-bench; pictrova is built there
#   when missing). RUNS: sessions (default 3); the figures are medians with
#   their range. CPU: the core the program runs on (default 0).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench}
RUNS=${RUNS:-3}
CPU=${CPU:-0}
SAMPLES=${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}
PHOTO=$(realpath "${1:-$SAMPLES/24mp/photo_24mp.jpg}")
[ -f "$PHOTO" ] || { echo "no photo at $PHOTO (run scripts/sample-photos.sh)" >&2; exit 1; }
. "$ROOT/bench/blackbox.sh"
need_tools Xvfb xdotool convert taskset python3
ensure_program "$BUILD_DIR"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/photos"
if [ -n "${PHOTOS:-}" ]; then
  mapfile -t photos < <(printf '%s\n' $PHOTOS | head -n 10)
else
  photos=("$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO" "$PHOTO")
fi
n=0
for photo in "${photos[@]}"; do n=$((n + 1)); cp "$photo" "$WORK/photos/foto_$(printf %02d $n).jpg"; done
convert "$PHOTO" -resize 640x480 -quality 90 "$WORK/photos/foto_11_pequena.jpg"
cat "$PHOTO" > /dev/null

PYTHONPATH=$ROOT/bench python3 - "$BUILD_DIR/bin/pictrova" "$ROOT/data" "$WORK/photos" "$RUNS" "$CPU" <<'PY'
import os, subprocess, sys, time
from blackbox import Display, Program, settle, spread

binary, data, folder, runs, cpu = sys.argv[1:6]
display = Display(cpu)
env = dict(os.environ, DISPLAY=display.name)
steps = ["first photo"] + [f"next ×{n}" for n in range(1, 10)] + ["small picture", "small, 5 s later"]
sessions = []
for _ in range(int(runs)):
    program = Program(binary, data, display, [os.path.join(folder, "foto_01.jpg")], cpu=cpu,
                      last_folder=folder + "/")
    settle(display, quiet=1.5)
    # The keyboard to the viewer: a click on the picture.
    subprocess.run(["xdotool", "mousemove", "680", "450", "click", "1"], env=env, check=False)
    figures = [program.rss()]
    for _ in range(10):
        subprocess.run(["xdotool", "key", "Next"], env=env, check=False)
        # (The same photo again may change only the caption: a short limit.)
        settle(display, quiet=1.5, limit=10)
        figures.append(program.rss())
    time.sleep(5)
    figures.append(program.rss())
    program.end()
    sessions.append(figures)
display.close()

print(f"{'step':18} {'VmRSS MB, median [range]':>26} {'VmHWM MB, median [range]':>26}")
for i, name in enumerate(steps):
    print(f"{name:18} {spread([s[i][0] for s in sessions]):>26} {spread([s[i][1] for s in sessions]):>26}")
print(f"{runs} sessions, pinned to core {cpu}")
PY
