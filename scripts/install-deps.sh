#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pictrova need.
# Only missing packages are installed; apt-get update runs once, and only when
# something is missing. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins libqt6svg6
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libexif-dev libheif-dev libheif-examples
  libwmf-dev libwmf-bin fonts-urw-base35
  libzip-dev zip
  libsane-dev libsane1 sane-utils
  xdg-utils desktop-file-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick xdotool
  clang libclang-rt-14-dev
  fonts-dejavu-core
  qt6-translations-l10n
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
