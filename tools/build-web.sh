#!/usr/bin/env bash
# Builds the browser game with Emscripten: a folder any static web server serves as it is.
#   tools/build-web.sh [folder]          the page in folder (build/web by default); the build
#                                        itself goes beside it, in folder.cmake
#   tools/build-web.sh --tests [folder]  the same with the layer's tests, for ctest under node
# Further arguments go to the build (for example a target).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tests=OFF
if [ "${1:-}" = "--tests" ]; then
  tests=ON
  shift
fi
out=${1:-$here/build/web}
[ $# -gt 0 ] && shift
mkdir -p "$out"
out=$(cd "$out" && pwd)
"$here/tools/install-deps.sh" web
# Debian's Emscripten: node looks for its modules there, and the tools run on the system Python.
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3
emcmake cmake -S "$here" -B "$out.cmake" -DCMAKE_BUILD_TYPE=Release -DVANTORIA_TESTS=$tests \
  -DVANTORIA_PAGE_DIR="$out" >/dev/null
# Other builds share the machine: at most eight jobs.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$out.cmake" -j"$jobs" "$@"
