#!/usr/bin/env bash
# Screenshots of the viewer window under Xvfb, for looking at the window by eye.
#
# Usage: scripts/screenshots.sh OUTDIR [PROGRAM]
#   PROGRAM defaults to build/bin/pictrova (what ./run.sh builds).
#   ONLY="tips survey" takes only the shots named; PICTROVA_SCREENSHOT_WAIT
#   (seconds, default 8) is the time the program gets to start.
#
# Writes into OUTDIR:
#   folder-list.png         the "Arquivos" page with the file list
#   folder-thumbnails.png   the same folder as thumbnails
#   image-adjustments.png   a photo on the image page, adjustments panel open
#   image-rotated.png       a photo stored on its side with EXIF orientation 6
#   image-heic.png          a phone's HEIC photo
#   image-redeye.png        the same on the panel's red-eye tab
#   save-dialog.png         the save dialog over that photo
#   damaged-file.png        a ".jpg" that holds no picture: message, empty page
#   settings-associations.png, settings-general.png, settings-history.png
#                           the settings dialog's three pages
#   file-extensions.png     the association dialog
#   tips.png, usage-tip.png the tips window at start, a usage tip
#   survey.png              the opinion survey at the first close
#   browse-dir.png          the folder chooser
#   editor.png              "pictrova editor" with its four tool windows and
#                           a photo inserted through "Inserir arquivo de imagem"
#   editor-handover.png     the editor after the viewer handed it its photo
#                           (Ctrl+E, "Abrir no Editor")
# The photos come from scripts/sample-photos.sh's folder when it exists
# ($PICTROVA_SAMPLE_PHOTOS or ~/.cache/pictrova/sample-photos), else a few
# pictures are drawn with ImageMagick. Every run uses a fresh data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=${1:?usage: scripts/screenshots.sh OUTDIR [PROGRAM]}
PROGRAM=$(realpath "${2:-build/bin/pictrova}")
WAIT=${PICTROVA_SCREENSHOT_WAIT:-8}
[ -x "$PROGRAM" ] || { echo "no program at $PROGRAM (build it with ./run.sh first)" >&2; exit 1; }
for tool in xvfb-run import xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$OUT"
OUT=$(realpath "$OUT")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PHOTOS=$WORK/Fotos/Viagem
mkdir -p "$PHOTOS/Praia" "$PHOTOS/Serra"

SAMPLES=${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}/photos
if compgen -G "$SAMPLES/*.jpg" >/dev/null; then
  n=0
  for f in "$SAMPLES"/*.jpg; do
    n=$((n + 1))
    convert "$f" -resize 1600x1600 -quality 88 "$PHOTOS/foto_$(printf %02d $n).jpg"
    [ $n -ge 8 ] && break
  done
else
  colours=(orange steelblue seagreen firebrick goldenrod slateblue)
  for i in "${!colours[@]}"; do
    convert -size 1200x800 "gradient:${colours[$i]}-white" -swirl $((i * 40)) \
      -fill white -draw "circle 600,400 600,$((250 + i * 20))" -quality 90 "$PHOTOS/foto_0$((i + 1)).jpg"
  done
fi
# What a phone leaves: a photo stored on its side whose EXIF orientation (6)
# says to turn it, and a HEIC (libheif's heif-enc).
convert "$(ls "$PHOTOS"/*.jpg | head -n 1)" -rotate -90 -quality 88 "$WORK/sideways.jpg"
{ printf '\xff\xd8\xff\xe1\x00\x22Exif\x00\x00II*\x00\x08\x00\x00\x00\x01\x00\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00'
  tail -c +3 "$WORK/sideways.jpg"; } > "$PHOTOS/retrato_girado.jpg"
heif-enc -q 70 "$(ls "$PHOTOS"/foto_*.jpg | tail -n 1)" -o "$PHOTOS/telefone.heic" >/dev/null
convert -size 640x480 plasma:fractal "$PHOTOS/desenho.png"
convert -size 320x240 gradient:navy-skyblue "$PHOTOS/mapa.bmp"
printf 'roteiro da viagem\n' > "$PHOTOS/roteiro.txt"
FIRST=$(ls "$PHOTOS"/*.jpg | head -n 1)
# A ".jpg" that holds no picture (its tile and its page say so).
printf 'isto não é uma foto\n' > "$PHOTOS/danificada.jpg"

# A fresh data folder with the shipped settings and texts.
start_home() {
  local home=$1 miniatures=$2
  rm -rf "$home"
  mkdir -p "$home"
  cp -r data/. "$home/"
  sed -i -e "s|^LAST_FOLDER=.*|LAST_FOLDER=$PHOTOS/|" \
         -e "s|^SHOW_MINIATURES=.*|SHOW_MINIATURES=$miniatures|" \
         -e "s|^SHOW_TIPS=.*|SHOW_TIPS=${TIPS:-0}|" "$home/config.ini"
  if [ -n "${EDITOR_INI:-}" ]; then printf '\r\n[EDITOR]\r\n%s' "$EDITOR_INI" >> "$home/config.ini"; fi
}

# Starts the program with its arguments, waits, grabs the screen, ends it.
# With KEYS set, a click on the status bar gives the window the keyboard and
# the keys are pressed (xdotool names) before the grab.
shot() {
  local name=$1 miniatures=$2
  shift 2
  [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $name "* ]] || return 0
  local home=$WORK/home-$name
  export NAME=$name
  start_home "$home" "$miniatures"
  KEYS=${KEYS:-} PICTROVA_HOME=$home XDG_CONFIG_HOME=$WORK/config-$name \
    xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
      "$0" "$@" &
      pid=$!
      sleep "$WAIT"
      if [ -n "${AFTER:-}" ]; then eval "$AFTER"; sleep 2; fi
      if [ -n "$KEYS" ]; then
        xdotool mousemove 600 718 click 1 sleep 1 key $KEYS sleep 4
      fi
      import -window root "$OUT/$NAME.png"
      # A program that has not ended 10 s after the request is killed, so
      # one stuck shot does not stall the rest.
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
      kill -9 "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    ' "$PROGRAM" "$@"
  echo "$OUT/$name.png"
}
export WAIT OUT AFTER

shot folder-list 0
shot folder-thumbnails 1
shot image-adjustments 0 "$FIRST"
shot image-rotated 0 "$PHOTOS/retrato_girado.jpg"
shot image-heic 0 "$PHOTOS/telefone.heic"
# The window over the whole 1366 x 768 screen; the wheel over the panel's tabs
# turns them: three steps from "Principal".
AFTER='xdotool search --onlyvisible --class pictrova windowmove 0 0 windowsize 1366 768 sleep 1
       xdotool mousemove 400 88 click 5 sleep 0.3 click 5 sleep 0.3 click 5' shot image-redeye 0 "$FIRST"

# The save dialog (F2) over a photo, and a ".jpg" that holds no picture: its
# message over an empty page.
KEYS=F2 shot save-dialog 0 "$FIRST"
shot damaged-file 1 "$PHOTOS/danificada.jpg"

# The settings dialog (Ferramentas / Configurações..., the menu's last entry)
# on each of its three pages, and the association dialog its first page opens.
SETTINGS='xdotool mousemove 205 8 click 1 sleep 2 key Up Return sleep 3'
AFTER="$SETTINGS" shot settings-associations 0
AFTER="$SETTINGS key Down" shot settings-general 0
AFTER="$SETTINGS key Down Down" shot settings-history 0
AFTER="$SETTINGS key Tab space" shot file-extensions 0
# The tips window at start; a usage tip ("Efeitos e ajustes" under the folder
# tree shows one); the opinion survey the first close asks (Ctrl+Q, "Sim");
# the folder chooser, from the image basket's "Opções / Copiar para a pasta...".
TIPS=-1 shot tips 0
AFTER='xdotool mousemove 183 693 click 1' shot usage-tip 0 "$FIRST"
KEYS='ctrl+q sleep 1 key Return' shot survey 0
AFTER='xdotool mousemove 348 33 click 1 sleep 3 mousemove 32 8 click 1 sleep 2 key Up Up Return sleep 3' shot browse-dir 0

# The layer editor: its four tool windows placed around the picture, a photo
# inserted through "Arquivo / Inserir arquivo de imagem" (the path typed into
# the file dialog) and the painting tool chosen (its bar shows; the pointer
# over the picture feeds the magnifier).
EDITOR_INI=$(printf '%s\r\n' frm_main_visible=True frm_layer_visible=True frm_effect_visible=True \
  frm_zoom_visible=True frm_main_left=4 frm_main_top=90 frm_layer_left=1120 frm_layer_top=40 \
  frm_effect_left=540 frm_effect_top=540 frm_zoom_left=930 frm_zoom_top=40)
export EDITOR_INI
AFTER="xdotool mousemove 30 10 click 1 sleep 1 key Down Down Down Return sleep 3 type '$FIRST';
       xdotool key Return sleep 3 mousemove 22 181 click 1 sleep 1 mousemove 500 300" \
  shot editor 0 editor
# The viewer hands its photo to the editor (Ctrl+E, "Abrir no Editor").
KEYS=ctrl+e shot editor-handover 0 "$FIRST"
unset EDITOR_INI
