#!/bin/bash
# Installs the Debian packages that building, playing and testing the game need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfluidsynth-dev libpng-dev zlib1g-dev
  libfontconfig-dev
  fonts-ipafont-gothic timgm6mb-soundfont
)
# The presentation tests also run on OpenGL, through EGL and Mesa's software driver.
if [ "${1:-}" = "--tests" ]; then
  packages+=(googletest libgtest-dev libegl1 libegl-mesa0 libgl1 libgl1-mesa-dri)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
