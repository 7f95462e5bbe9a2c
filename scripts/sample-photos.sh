#!/usr/bin/env bash
# Collects real photographs from Debian's wallpaper packages into a folder, for
# the benchmarks and for tests that run on real photos when they are present.
#
# Usage: scripts/sample-photos.sh [OUTDIR]
#   OUTDIR defaults to $PICTROVA_SAMPLE_PHOTOS, else ~/.cache/pictrova/sample-photos
#
# Layout written:
#   photos/           camera photographs, bytes unchanged
#   24mp/photo_24mp.jpg   one photograph cropped and scaled to 6000 x 4000
#                     (24 megapixels), quality 92, 4:2:0, baseline: camera-like
#   12mp/photo_12mp.jpg   the same at 4000 x 3000
#   24mp/photo_24mp_progressive.jpg   the 24 MP photo re-encoded progressive
# The packages it needs are installed when missing (root or sudo).
set -euo pipefail

OUT=${1:-${PICTROVA_SAMPLE_PHOTOS:-${XDG_CACHE_HOME:-$HOME/.cache}/pictrova/sample-photos}}
PACKAGES=(lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 libvips-tools)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Camera photographs among the wallpapers (the rest is artwork).
PHOTOS=(
  /usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg
  /usr/share/backgrounds/Dragonfly_by_Bolly.jpg
  /usr/share/backgrounds/sunset_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/Bridge_by_Sander_Klootwijk.jpg
  /usr/share/backgrounds/seeding_by_Clements_Engelhardt.jpg
  /usr/share/backgrounds/picosdeeuropa_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/life_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/aitzgorri_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/friends_by_Aitzol_Berasategi.jpg
  /usr/share/backgrounds/Wine_by_Jakkub_Mede.jpg
  /usr/share/backgrounds/free_by_Peter_Nerlich.jpg
  /usr/share/backgrounds/greentock_by_Peter_Nerlich.jpg
)

mkdir -p "$OUT/photos" "$OUT/24mp" "$OUT/12mp"
for p in "${PHOTOS[@]}"; do
  [ -f "$p" ] || { echo "missing $p" >&2; exit 1; }
  cp -f "$p" "$OUT/photos/"
done

# The largest native photograph (about 20 MP) brought to exact camera sizes.
SOURCE=/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg
SAVE='[Q=92,subsample-mode=on,optimize-coding=false,strip]'
export VIPS_WARNING=0
vips thumbnail "$SOURCE" "$OUT/24mp/photo_24mp.jpg$SAVE" 6000 --height 4000 --size both --crop centre
vips thumbnail "$SOURCE" "$OUT/12mp/photo_12mp.jpg$SAVE" 4000 --height 3000 --size both --crop centre
vips copy "$OUT/24mp/photo_24mp.jpg" "$OUT/24mp/photo_24mp_progressive.jpg[Q=92,subsample-mode=on,interlace=true,strip]"

echo "sample photos in $OUT:"
for d in photos 24mp 12mp; do
  printf '  %-7s %3d files %6s\n' "$d" "$(ls "$OUT/$d" | wc -l)" "$(du -sh "$OUT/$d" | cut -f1)"
done
