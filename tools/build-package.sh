#!/usr/bin/env bash
# Builds the Debian package in build/package with Debian's hardening flags and prints its path.
#   tools/build-package.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/package}
"$here/tools/install-deps.sh"

# What Debian builds its packages with (hardening: stack protector, fortified functions, PIE,
# read-only relocations, immediate binding). CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the
# environment but not CPPFLAGS, so the preprocessor flags ride along with the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS

# The flags are read when a build folder is first configured, so start it afresh.
rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVANTORIA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/vantoria_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
ls "$build"/vantoria_*.deb
