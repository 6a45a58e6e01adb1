#!/usr/bin/env bash
# Cross-builds the Windows game with MinGW-w64: vantoria.exe, and beside it the installer and the
# portable zip. Installs what is missing first.
#   tools/build-windows.sh              the game, the installer and the zip (a release build)
#   tools/build-windows.sh --tests      the same with the tests, for ctest under Wine
#   --build-dir DIR                     builds in DIR instead of build/windows (./test builds in
#                                       build/test/windows); VANTORIA_WINDOWS_BUILD_DIR does the same
# Further arguments go to the build (for example a target: --target vantoria).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTORIA_WINDOWS_BUILD_DIR:-$here/build/windows}
tests=OFF
while [ $# -gt 0 ]; do
  case $1 in
    --tests) tests=ON; shift ;;
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    *) break ;;
  esac
done
"$here/tools/install-deps.sh" windows
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVANTORIA_TESTS=$tests >/dev/null
# Other builds share the machine: at most eight jobs.
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
cmake --build "$build" -j"$jobs" "$@"
