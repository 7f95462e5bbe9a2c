#!/usr/bin/env bash
# Builds the libFuzzer targets under fuzz/ with clang in build-fuzz/ and runs
# each one for a given time, with memory and per-input time limits, on a seed
# corpus made from the test fixtures. A target that finds a crash, a leak, a
# timeout or a broken property leaves its input in build-fuzz/findings/ and
# makes the script fail.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# Seconds default to 60; targets default to all of them. The corpus each run
# grows is kept in build-fuzz/corpus/<target>/ for the next run. A summary of
# executions and coverage per target is printed at the end and written to
# build-fuzz/summary.txt. FUZZ_NICE=19 runs the fuzzers at low priority.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${1:-60}
shift || true
ALL_TARGETS=(JpegEighthFuzz JpegFuzz BmpFuzz GifFuzz WmfFuzz OtherPictureFuzz IniFuzz LanguageFileFuzz
             MacroFileFuzz CacheIndexFuzz HistoryFuzz CrawlerSettingsFuzz LmbFuzz MyPicsListFuzz MyPicsFilterFuzz
             TipsFileFuzz UsageTipsFuzz SurveyCounterFuzz EditorMacroFuzz)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")

BUILD=build-fuzz
RSS_LIMIT_MB=2048 # per input; hostile pictures may use up to the 1 GiB decode limit
INPUT_TIMEOUT_S=10
MAX_LEN=65536

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DPICTROVA_TESTS=OFF -DPICTROVA_FUZZ=ON >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]}"

SEEDS="$BUILD/seeds"
FIXTURES=tests/fixtures

# Small pictures of every kind the readers take, made with cjpeg and
# ImageMagick from one gradient: progressive, restart intervals, the three
# subsamplings, grey, CMYK, arithmetic coding, run-length coded bitmaps.
make_picture_seeds() {
  local out="$SEEDS/pictures"
  [ -d "$out" ] && return
  mkdir -p "$out"
  local src="$out/source.ppm"
  convert -size 40x24 gradient:'#2060c0'-'#f0a030' -swirl 90 "$src"
  cjpeg -quality 80 "$src" >"$out/baseline.jpg"
  cjpeg -progressive "$src" >"$out/progressive.jpg"
  cjpeg -restart 1 "$src" >"$out/restart-rows.jpg"
  cjpeg -restart 3B -optimize "$src" >"$out/restart-blocks.jpg"
  cjpeg -sample 1x1 "$src" >"$out/yuv444.jpg"
  cjpeg -sample 2x1 "$src" >"$out/yuv422.jpg"
  cjpeg -sample 2x2 "$src" >"$out/yuv420.jpg"
  cjpeg -grayscale "$src" >"$out/grey.jpg"
  cjpeg -rgb "$src" >"$out/rgb.jpg"
  cjpeg -arithmetic "$src" >"$out/arithmetic.jpg"
  cjpeg -arithmetic -progressive "$src" >"$out/arithmetic-progressive.jpg"
  convert "$src" -colorspace CMYK "$out/cmyk.jpg"
  convert "$src" -colors 200 -compress RLE BMP3:"$out/rle8.bmp"
  convert "$src" -colors 12 -compress RLE BMP3:"$out/rle4.bmp"
  convert "$src" BMP3:"$out/rgb24.bmp"
  convert "$src" -monochrome BMP3:"$out/mono.bmp"
  convert "$src" -type TrueColorAlpha BMP:"$out/argb32.bmp"
  convert "$src" "$out/plain.gif"
  convert "$src" -resize 50% "$src" -delay 10 "$out/animated.gif"
  convert "$src" "$out/plain.png"
  convert "$src" -alpha set -channel A -evaluate set 50% "$out/alpha.png"
  convert "$src" -colorspace Gray -depth 16 "$out/grey16.png"
  convert "$src" -resize 16x16! "$out/icon.ico"
  rm "$src"
}

# The seed folders of a target (files are copied, so runs never touch the
# fixtures).
seed_target() {
  local target=$1 dir="$SEEDS/$1"
  rm -rf "$dir"
  mkdir -p "$dir"
  local pics="$SEEDS/pictures" i=0
  # Each file under a number of its own: fixtures of several folders share names.
  put() { for f in "$@"; do cp "$f" "$dir/$((i++))-$(basename "$f")"; done; }
  case $target in
    JpegEighthFuzz|JpegFuzz) put "$pics"/*.jpg "$FIXTURES"/thumbnails/*.jpg "$FIXTURES"/hostile/*.jpg ;;
    BmpFuzz) put "$pics"/*.bmp "$FIXTURES"/hostile/*.bmp ;;
    GifFuzz) put "$pics"/*.gif "$FIXTURES"/hostile/*.gif ;;
    WmfFuzz) put "$FIXTURES"/hostile/*.wmf ;;
    OtherPictureFuzz) put "$pics"/*.png "$pics"/*.ico ;;
    IniFuzz) put data/config.ini "$FIXTURES"/hostile/*.ini ;;
    LanguageFileFuzz) put data/lang/*.ini "$FIXTURES"/hostile/*.ini ;;
    MacroFileFuzz) put data/macros/* "$FIXTURES"/hostile/macro-* ;;
    CacheIndexFuzz)
      printf '/home/ana/.pictrova/cache/a1b2.jpg\r\n/home/ana/.pictrova/cache/FOTO.jpg\r\n' >"$dir/index.txt"
      printf '\xef\xbb\xbf/c/x.jpg\n\n/c/\xc3\xa9.jpg' >"$dir/index-bom.txt" ;;
    HistoryFuzz)
      printf 'viagem|15/03/2005 10:20:30|/fotos/viagem/\r\nfesta|01/01/2006 00:00:00|/fotos/festa/\r\n' >"$dir/history.txt"
      printf 'a|x|/a/\r\nb||/b/\r\n' >"$dir/history-short.txt" ;;
    CrawlerSettingsFuzz)
      printf '5\r\n30\r\n\r\n/media; /home\r\n JPG / JPEG; GIF\r\n/proc; /sys\r\n1\r\n' >"$dir/settings.txt"
      printf '3\r\n0\r\n/fotos\r\n\r\n JPG / JPEG\r\n\r\n0\r\n' >"$dir/settings-folder.txt" ;;
    LmbFuzz)
      # A two-layer project packed with zip, and its metadata.ini alone.
      local project="$dir/project"
      mkdir -p "$project"
      printf '[metadata]\r\nversion=1.0\r\n[features]\r\nlayers_count=2\r\ncanvas.width=40\r\ncanvas.height=24\r\n' >"$project/metadata.ini"
      printf '[layer0_features]\r\nlayer_name=Texto\r\nleft=-3\r\ntop=2\r\ntransparency=0,35\r\nvisible=True\r\n' >>"$project/metadata.ini"
      printf '[layer1_features]\r\nlayer_name=Fundo\r\nleft=0\r\ntop=0\r\ntransparency=0\r\nvisible=False\r\n' >>"$project/metadata.ini"
      cp "$pics/rgb24.bmp" "$project/layer0.bmp"
      convert "$pics/rgb24.bmp" -colorspace Gray -type TrueColor BMP3:"$project/layer0_mask.bmp"
      convert -size 8x6 xc:white BMP3:"$project/layer1.bmp"
      convert -size 8x6 xc:black -type TrueColor BMP3:"$project/layer1_mask.bmp"
      (cd "$project" && zip -q -X ../project.lmb metadata.ini layer0.bmp layer0_mask.bmp layer1.bmp layer1_mask.bmp)
      cp "$project/metadata.ini" "$dir/metadata.ini"
      rm -r "$project" ;;
    EditorMacroFuzz)
      put data/macroEditor/*/*.mcr "$FIXTURES"/editor-macros/*.mcr ;;
    MyPicsListFuzz)
      printf '2005/03/27 -> #/fotos/Viagem/\r\n2004/01/02 -> #/media/ana/CARTAO/Velhas/\r\n' >"$dir/list.txt"
      printf '1899/12/30 -> #/x/\r\nlinha solta\n\r\n2005-1-1 -> #\r' >"$dir/list-odd.txt" ;;
    MyPicsFilterFuzz)
      printf '01/01/2005#131/12/2005#2viagem\r\n#1#2praia\r\n' >"$dir/filters.txt"
      printf '#1#2\r\n\r\n31/02/2005#1#2#1#2x\n' >"$dir/filters-odd.txt" ;;
    TipsFileFuzz) put data/tips.txt
      printf '\r\n  \r\numa dica\n<b>outra</b>\rúltima' >"$dir/tips-blank-lines.txt" ;;
    UsageTipsFuzz) put data/usagetips.txt
      printf '%%%%no%%%%0#desligada\r\nsem cerquilha\r\n2#a#b\r\n\r\n' >"$dir/usagetips-marked.txt" ;;
    SurveyCounterFuzz)
      printf '3\r\n' >"$dir/survey-3.ini"
      printf '1000\r\n' >"$dir/survey-never.ini"
      printf ' 9 \n' >"$dir/survey-blank.ini" ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
  esac
}

make_picture_seeds
mkdir -p "$BUILD/findings" "$BUILD/logs"
SUMMARY="$BUILD/summary.txt"
printf '%-22s %12s %10s %8s %8s  %s\n' target executions exec/s cov ft result >"$SUMMARY"
failed=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:malloc_limit_mb=$RSS_LIMIT_MB
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan-suppressions.txt
for target in "${TARGETS[@]}"; do
  seed_target "$target"
  corpus="$BUILD/corpus/$target"
  mkdir -p "$corpus"
  log="$BUILD/logs/$target.log"
  echo "== $target: ${SECONDS_PER_TARGET}s"
  result=ok
  nice -n "${FUZZ_NICE:-0}" "$BUILD/bin/$target" "$corpus" "$SEEDS/$target" \
      -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb="$RSS_LIMIT_MB" -malloc_limit_mb="$RSS_LIMIT_MB" \
      -timeout="$INPUT_TIMEOUT_S" -max_len="$MAX_LEN" -print_final_stats=1 \
      -artifact_prefix="$BUILD/findings/$target-" >"$log" 2>&1 || { result=FINDING; failed=1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  printf '%-22s %12s %10s %8s %8s  %s\n' "$target" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "$result" \
      | tee -a "$SUMMARY"
  [ "$result" = ok ] || tail -40 "$log"
done
cat "$SUMMARY"
exit $failed
