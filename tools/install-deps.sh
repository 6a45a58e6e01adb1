#!/usr/bin/env bash
# Installs the Debian packages Vantoria needs. Quiet and quick when everything is already there.
#   tools/install-deps.sh          what building the game and its package, and playing, need
#   tools/install-deps.sh --test   that and the test tools
#   tools/install-deps.sh bench    that and what ./bench needs besides
#   tools/install-deps.sh web      what building the browser game needs (tools/build-web.sh)
#   tools/install-deps.sh windows  what cross-building the Windows game, its installer and its
#                                  zip needs (tools/build-windows.sh)
# One package per line.
set -euo pipefail

# Building and playing.
packages=(
  cmake
  g++
  make
  pkg-config
  libsdl2-dev
  libsdl2-ttf-dev
  libfontconfig-dev
  libpng-dev
  libx11-dev
  zlib1g-dev
  fonts-liberation2
  # The X core fonts the start question's message box is drawn with.
  xfonts-base
  # dpkg-buildflags, and dpkg-shlibdeps for the package's Depends.
  dpkg-dev
)

# The Windows game: the MinGW-w64 cross compiler (its posix flavour, for std::thread), GoogleTest's
# sources to build the tests for the target, NSIS for the installer (CMake itself packs the zip).
windows_packages=(
  cmake
  make
  g++
  g++-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64
  googletest
  nsis
  # zlib for the target: the tests' own PNG writer, beside the system's decoder.
  libz-mingw-w64-dev
)

# The browser game: Emscripten, stb's PNG decoder and font rasteriser, the font it ships; the
# tests drive it in Chromium through the DevTools protocol from Python.
web_packages=(
  cmake
  make
  emscripten
  libstb-dev
  fonts-liberation2
  # The layer's tests on the browser backend, run under node.
  googletest
)

# The tests: GoogleTest and Google Benchmark, an X server with a window manager and the tools
# that drive it, and the checkers the package has to pass.
test_packages=(
  libgtest-dev
  libbenchmark-dev
  xvfb
  xauth
  xdotool
  openbox
  x11-utils
  wmctrl
  desktop-file-utils
  appstream
  lintian
  man-db
  file
  clang-format
  libx11-dev
  clang
  libclang-rt-14-dev
  # The Windows build's tests run under Wine, on the X server above for the end-to-end runs.
  "${windows_packages[@]}"
  wine
  wine64
  # The browser game's tests: headless Chromium, driven from Python.
  "${web_packages[@]}"
  chromium
  python3
  python3-websocket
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

case ${1:-} in
  "") ;;
  --test) packages+=("${test_packages[@]}") ;;
  bench) packages+=("${bench_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) echo "usage: $0 [--test|bench|windows|web]" >&2; exit 2 ;;
esac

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
