#!/usr/bin/env bash
# Opening a folder of photos as the user waits for it: the real program is
# started under a private Xvfb, pinned to one core, in the thumbnail view on an
# empty folder; once it has settled, the photo folder's path is typed into the
# address box and Enter pressed, and the screen is read until every tile in
# view shows its picture. The tile cache is empty each time (a fresh copy of a
# data folder that has seen a first run: a first run writes every text and
# setting it looks up back to its files, which is not what opening a folder
# costs). Prints, as medians with their range over the runs, the wall time
# from Enter to the last tile drawn and the program's CPU time (every thread)
# over it.
#
# Usage: bench/folder-screenful.sh FOLDER
#   FOLDER holds the photos (for the photo corpus: 40 of its 24 MP photos).
#   BUILD_DIR: a Release build (default: build-bench; pictrova is built there
#   when missing). RUNS: runs (default 5). CPU: the core the program runs on
#   (default 0); Xvfb and the screen reader use the others.
# A tile counts as drawn through the points of the tile area where the settled
# screen differs from that of a folder of the same files emptied (every tile
# without its picture); the screenful is drawn when 90 % of them match.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench}
RUNS=${RUNS:-5}
CPU=${CPU:-0}
[ $# -eq 1 ] && [ -d "$1" ] || { sed -n '2,20p' "$0" >&2; exit 1; }
FOLDER=$(realpath "$1")
. "$ROOT/bench/blackbox.sh"
need_tools Xvfb xdotool taskset python3
ensure_program "$BUILD_DIR"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/start" "$WORK/empty"
# The same names, every file empty but dated as its photo: the tiles as they
# look before their pictures (names and dates drawn alike).
for photo in "$FOLDER"/*; do
  [ -f "$photo" ] || continue
  : > "$WORK/empty/$(basename "$photo")"
  touch -r "$photo" "$WORK/empty/$(basename "$photo")"
done
cat "$FOLDER"/* > /dev/null # warm the page cache

PYTHONPATH=$ROOT/bench python3 - "$BUILD_DIR/bin/pictrova" "$ROOT/data" "$FOLDER" "$WORK" "$RUNS" "$CPU" <<'PY'
import os, shutil, subprocess, sys, time
from blackbox import SCREEN, Display, Program, differing, settle, spread, wait_for

binary, data, folder, work, runs, cpu = sys.argv[1:7]
runs = int(runs)
display = Display(cpu)
env = dict(os.environ, DISPLAY=display.name)
ADDRESS_BOX = (130, 88)  # in the viewer's first window
TILE_AREA = (272, 136, 1090, 705)  # left, top, right, bottom

# The data folder after a first run, with its tile cache emptied.
program = Program(binary, data, display, [], cpu=cpu, last_folder=folder, miniatures=1)
settle(display)
seasoned = os.path.join(work, "home")
shutil.copytree(program.home, seasoned)
program.end()
shutil.rmtree(os.path.join(seasoned, "cache"), ignore_errors=True)
time.sleep(0.3)

def started():
    """The program started and settled on the empty start folder."""
    program = Program(binary, seasoned, display, [], cpu=cpu, last_folder=os.path.join(work, "start"), miniatures=1)
    settle(display, quiet=1.5)
    return program

def type_folder(path):
    subprocess.run(["xdotool", "mousemove", str(ADDRESS_BOX[0]), str(ADDRESS_BOX[1]), "click", "1"], env=env, check=True)
    subprocess.run(["xdotool", "key", "ctrl+a"], env=env, check=True)
    subprocess.run(["xdotool", "type", "--delay", "2", path], env=env, check=True)
    time.sleep(0.3)
    display.key("Escape")  # closes the completer's list; the text stays
    time.sleep(0.5)

def opened(path):
    program = started()
    type_folder(path)
    display.key("Return")
    frame = settle(display)
    program.end()
    time.sleep(0.3)
    return frame

reference = opened(folder)
left, top, right, bottom = TILE_AREA
points = [p for p in differing(reference, opened(os.path.join(work, "empty")))
          if left <= (p // 4) % SCREEN[0] < right and top <= (p // 4) // SCREEN[0] < bottom]
if len(points) < 100:
    sys.exit("no tile picture shows on the screen (no difference from empty files)")

def run():
    program = started()
    type_folder(folder)
    cpu_before, pressed = program.threads_cpu_ms(), time.perf_counter()
    display.key("Return")
    drawn, cpu_after = wait_for(display, reference, points, sample=program.threads_cpu_ms)
    program.end()
    time.sleep(0.5)
    if drawn is None:
        return float("nan"), float("nan")
    return (drawn - pressed) * 1000, cpu_after - cpu_before

results = [run() for _ in range(runs)]
display.close()
print(f"folder: {folder} ({len(points)} screen points of tile pictures)")
print(f"{'':30} {'wall ms, median [range]':>26}   {'cpu ms, median [range]':>26}")
print(f"{'Enter to tiles in view drawn':30} {spread([r[0] for r in results]):>26}   {spread([r[1] for r in results]):>26}")
print(f"{runs} runs, pinned to core {cpu}")
PY
