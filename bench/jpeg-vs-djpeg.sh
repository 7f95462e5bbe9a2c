#!/usr/bin/env bash
# Times our JPEG decode (full and half scale) and encode (quality 90) against
# libjpeg-turbo's own djpeg and cjpeg on the same photo in the same run, and
# prints our time over theirs.
#
# Usage: bench/jpeg-vs-djpeg.sh [PHOTO.jpg]
#   PHOTO defaults to the 24 MP photo of scripts/sample-photos.sh.
#   BUILD_DIR: the Release build with -DPICTROVA_BENCH=ON (default: build-rel)
#   RUNS: timed runs of each djpeg/cjpeg command, the fastest counts (default 7)
# Both sides are best-of-N with a warm page cache, as wall and CPU time. djpeg writes its
# PPM to /dev/null and cjpeg reads a PPM of the photo made beforehand; ours
# decode into memory and encode from memory.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build-rel}
RUNS=${RUNS:-7}
SAMPLES=${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}
PHOTO=${1:-$SAMPLES/24mp/photo_24mp.jpg}
BENCH=$BUILD_DIR/bin/imaging_jpeg_bench

[ -f "$PHOTO" ] || { echo "no photo at $PHOTO (run scripts/sample-photos.sh)" >&2; exit 1; }
[ -x "$BENCH" ] || { echo "no $BENCH (configure with -DPICTROVA_BENCH=ON and build imaging_jpeg_bench)" >&2; exit 1; }
for tool in djpeg cjpeg python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool (libjpeg-turbo-progs, python3)" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
djpeg -outfile "$WORK/photo.ppm" "$PHOTO"
cat "$PHOTO" "$WORK/photo.ppm" > /dev/null # warm the page cache

# Best of RUNS for each side, as wall time and as CPU time (user + system).
# Our runs and theirs alternate, so both see the same machine load; on a busy
# machine the CPU figures are the ones to compare.
python3 - "$BENCH" "$PHOTO" "$WORK/photo.ppm" "$RUNS" <<'PY'
import json, os, resource, subprocess, sys, time
bench, photo, ppm, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
env = dict(os.environ, PICTROVA_BENCH_PHOTO=photo)

def tool(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL)
    wall = (time.perf_counter() - t0) * 1000
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000

def ours(name):
    # One timed iteration, like one run of the tool.
    out = subprocess.run([bench, f"--benchmark_filter=^{name}(/|$)", "--benchmark_format=json",
                          "--benchmark_min_time=0.001"],
                         check=True, capture_output=True, text=True, env=env).stdout
    b = json.loads(out)["benchmarks"][0]
    if b.get("error_occurred"):
        sys.exit(f"{name}: {b.get('error_message')}")
    return b["real_time"], b["cpu_time"]

rows = [
    ("decode full / djpeg", "BM_JpegDecodeFull", ["djpeg", "-outfile", "/dev/null", photo]),
    ("decode 1/2 / djpeg -scale 1/2", "BM_JpegDecodeHalf", ["djpeg", "-scale", "1/2", "-outfile", "/dev/null", photo]),
    ("encode q90 / cjpeg -quality 90", "BM_JpegEncodeQuality90", ["cjpeg", "-quality", "90", "-outfile", "/dev/null", ppm]),
]
print(f"photo: {photo}")
print(f"{'operation':32} {'ours wall':>9} {'theirs':>7} {'ratio':>6}   {'ours cpu':>8} {'theirs':>7} {'ratio':>6}")
for label, name, args in rows:
    mine, theirs = [], []
    for _ in range(runs):
        mine.append(ours(name))
        theirs.append(tool(args))
    ow, oc = min(m[0] for m in mine), min(m[1] for m in mine)
    tw, tc = min(t[0] for t in theirs), min(t[1] for t in theirs)
    print(f"{label:32} {ow:9.1f} {tw:7.1f} {ow / tw:6.2f}   {oc:8.1f} {tc:7.1f} {oc / tc:6.2f}")
lw, lc = ours("BM_LoadImageFileJpeg")
print(f"{'LoadImageFile, fresh picture':32} {lw:9.1f} {'':7} {'':6}   {lc:8.1f}")
print("times in ms, best of", runs, "(theirs include starting the process)")
PY
