#!/usr/bin/env bash
# Cross-builds the Windows game with MinGW-w64 in build/windows: vantoria.exe, and beside it the
# installer and the portable zip. Installs what is missing first.
#   tools/build-windows.sh              the game, the installer and the zip (a release build)
#   tools/build-windows.sh --tests      the same with the tests, for ctest under Wine
# Further arguments go to the build (for example a target: --target vantoria).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/windows"
tests=OFF
if [ "${1:-}" = "--tests" ]; then
  tests=ON
  shift
fi
"$here/tools/install-deps.sh" windows
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVANTORIA_TESTS=$tests >/dev/null
# Other builds share the machine: at most eight jobs.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" -j"$jobs" "$@"
