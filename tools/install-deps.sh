#!/usr/bin/env bash
# Installs the Debian packages Vantoria needs to build, test and run.
# Quiet and quick when everything is already there. One package per line.
#   install-deps.sh         what building, playing and testing need
#   install-deps.sh bench   that and what ./bench needs besides
set -euo pipefail

packages=(
  cmake
  g++
  make
  pkg-config
  libsdl2-dev
  libsdl2-ttf-dev
  libfontconfig-dev
  libpng-dev
  zlib1g-dev
  fonts-liberation2
  libgtest-dev
  libbenchmark-dev
  xvfb
  xauth
  xdotool
  openbox
  xfonts-base
  x11-utils
  wmctrl
  dpkg-dev
)

# ./bench: the benchmark library, inih as the reference reader, an X server with a window manager
# for the start-up runs, and Python for the report.
bench_packages=(
  libbenchmark-dev
  libinih-dev
  xvfb
  openbox
  wmctrl
  python3
)
if [ "${1:-}" = bench ]; then packages+=("${bench_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
