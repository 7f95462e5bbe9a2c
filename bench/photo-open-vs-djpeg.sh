#!/usr/bin/env bash
# Opening a photo as the user waits for it, against djpeg's full decode of the
# same file in the same run: the real program is started on the photo under a
# private Xvfb, pinned to one core, and the screen is read until the fitted
# picture shows. Prints wall and CPU time (the whole process, every thread)
# of both and their ratio, as medians with the range over the runs.
#
# Usage: bench/photo-open-vs-djpeg.sh [PHOTO.jpg]
#   PHOTO defaults to the 24 MP photo of scripts/sample-photos.sh.
#   BUILD_DIR: a Release build (default: build-bench; pictrova is built there
#   when missing). RUNS: starts of each side (default 5). CPU: the core the
#   program and djpeg run on (default 0); Xvfb and the screen reader use the
#   others.
# Three figures of ours: from starting the program on the photo (its own start,
# Qt and the window included, as djpeg's counts its process start); from Page
# Down in the running program on a flat picture just before the photo (the
# photo the user walks to, prepared while the flat one was looked at); and
# from Page Up on a flat picture just after it, against the walking direction
# (nothing prepared: the open the user waits for). The picture counts as
# shown when 90 % of the screen points where the photo differs from a flat
# picture of the same size (both settled, found before the timed runs) show
# the photo.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-bench}
RUNS=${RUNS:-5}
CPU=${CPU:-0}
SAMPLES=${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}
PHOTO=$(realpath "${1:-$SAMPLES/24mp/photo_24mp.jpg}")
[ -f "$PHOTO" ] || { echo "no photo at $PHOTO (run scripts/sample-photos.sh)" >&2; exit 1; }
. "$ROOT/bench/blackbox.sh"
need_tools Xvfb djpeg convert identify taskset python3
ensure_program "$BUILD_DIR"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A flat picture of the photo's size, in a folder of its own: the page as it
# looks without the photo.
# The photo sits between two of them in the folder: Page Down from the first
# or Page Up from the last opens it in the running program.
mkdir -p "$WORK/flat"
convert -size "$(identify -format '%wx%h' "$PHOTO")" xc:'#7f7f7f' -quality 90 "$WORK/flat/a_flat.jpg"
cp "$WORK/flat/a_flat.jpg" "$WORK/flat/c_flat.jpg"
cp "$PHOTO" "$WORK/flat/b_photo.jpg"
cat "$WORK/flat/b_photo.jpg" > /dev/null # warm the page cache

PYTHONPATH=$ROOT/bench python3 - "$BUILD_DIR/bin/pictrova" "$ROOT/data" "$WORK/flat/b_photo.jpg" "$WORK/flat/a_flat.jpg" "$RUNS" "$CPU" "$WORK/flat/c_flat.jpg" <<'PY'
import os, resource, subprocess, sys, time
from statistics import median
from blackbox import Display, Program, differing, settle, spread, wait_for

binary, data, photo, flat, runs, cpu, after = sys.argv[1:8]
runs = int(runs)
display = Display(cpu)

def settled(path):
    program = Program(binary, data, display, [path], cpu=cpu)
    frame = settle(display)
    program.end()
    return frame

points = differing(settled(photo), settled(flat))
reference = settled(photo)
if len(points) < 100:
    sys.exit("the photo does not show on the screen (no difference from a flat picture)")

def ours():
    program = Program(binary, data, display, [photo], cpu=cpu)
    shown, cpu_ms = wait_for(display, reference, points, sample=program.cpu_ms)
    wall = (shown - program.started) * 1000 if shown else float("nan")
    program.end()
    time.sleep(0.5)
    return wall, cpu_ms

def stepped(start=flat, key="Next"):
    # Opened in the running program: from a flat picture, Page Down or Up.
    program = Program(binary, data, display, [start], cpu=cpu)
    settle(display, quiet=1.5)
    env = dict(os.environ, DISPLAY=display.name)
    subprocess.run(["xdotool", "mousemove", "680", "450", "click", "1"], env=env, check=False)
    time.sleep(1)
    # A step is shorter than a clock tick's granularity allows to compare:
    # the threads' own run times count it (no thread of the program ends
    # within it).
    cpu_before, t0 = program.threads_cpu_ms(), time.perf_counter()
    display.key(key)
    shown, cpu_after = wait_for(display, reference, points, sample=program.threads_cpu_ms)
    cpu_ms = cpu_after - cpu_before if shown else float("nan")
    wall = (shown - t0) * 1000 if shown else float("nan")
    program.end()
    time.sleep(0.5)
    return wall, cpu_ms

def djpeg():
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    subprocess.run(["taskset", "-c", cpu, "djpeg", "-outfile", "/dev/null", photo], check=True)
    wall = (time.perf_counter() - t0) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000

mine, steps, opens, theirs = [], [], [], []
for _ in range(runs):
    mine.append(ours())
    steps.append(stepped())
    opens.append(stepped(after, "Prior"))
    theirs.append(djpeg())
display.close()

print(f"photo: {photo} ({len(points)} screen points of the picture)")
print(f"{'':26} {'wall ms, median [range]':>26}   {'cpu ms, median [range]':>26}")
print(f"{'pictrova, start to shown':26} {spread([m[0] for m in mine]):>26}   {spread([m[1] for m in mine]):>26}")
print(f"{'pictrova, Page Down to it':26} {spread([m[0] for m in steps]):>26}   {spread([m[1] for m in steps]):>26}")
print(f"{'pictrova, Page Up to it':26} {spread([m[0] for m in opens]):>26}   {spread([m[1] for m in opens]):>26}")
print(f"{'djpeg, full decode':26} {spread([t[0] for t in theirs]):>26}   {spread([t[1] for t in theirs]):>26}")
print(f"{'ratio of medians':26} {median([m[0] for m in mine]) / median([t[0] for t in theirs]):26.2f}   "
      f"{median([m[1] for m in mine]) / median([t[1] for t in theirs]):26.2f}")
print(f"{'ratio, Page Down':26} {median([m[0] for m in steps]) / median([t[0] for t in theirs]):26.2f}   "
      f"{median([m[1] for m in steps]) / median([t[1] for t in theirs]):26.2f}")
print(f"{'ratio, Page Up':26} {median([m[0] for m in opens]) / median([t[0] for t in theirs]):26.2f}   "
      f"{median([m[1] for m in opens]) / median([t[1] for t in theirs]):26.2f}")
print(f"{runs} runs of each, alternating, pinned to core {cpu}")
PY
