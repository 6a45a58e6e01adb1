#!/usr/bin/env bash
# The layer check itself: it passes on the sources and names file and line of a planted upward
# include, also from a backend's folder, and of SDL or Windows reached from outside the platform
# layer.
set -euo pipefail
check=$1
src=$2
"$check" "$src" >/dev/null || { echo "FAIL: the sources break the layers:"; "$check" "$src"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$src/platform" "$src/game" "$src/profile" "$src/ui" "$src/app" "$src/tests" "$work/"

plant() {  # plant <file> <line to add> <expected message part>
  local file=$1 text=$2 expect=$3 out
  cp "$work/$file" "$work/$file.orig"
  printf '%s\n' "$text" >>"$work/$file"
  local line
  line=$(wc -l <"$work/$file")
  if out=$("$check" "$work"); then
    echo "FAIL: '$text' in $file was not found"
    exit 1
  fi
  grep -qF "$file:$line: $expect" <<<"$out" || { echo "FAIL: unexpected report: $out"; exit 1; }
  mv "$work/$file.orig" "$work/$file"
}

plant game/board.cpp '#include "ui/board_view.h"' "game/ includes from ui/, a layer above it"
plant platform/input.h '#include "game/settings.h"' "platform/ includes from game/, a layer above it"
plant profile/profile.cpp '#include "app/hotkeys.h"' "profile/ includes from app/, a layer above it"
plant ui/board_view.cpp '#include <SDL.h>' "only platform/ may include SDL headers"
plant game/board.cpp '#include "platform/sdl/platform_state.h"' \
  "game/ includes from platform/sdl/, which is private to the platform layer"
plant ui/frame_services.cpp '#include "platform/testing.h"' \
  "only tests, benchmarks and tools may include the platform's test interface"
plant platform/scaling.cpp '#include "platform/sdl/platform_state.h"' \
  "platform/scaling.cpp is the same on every backend and includes from platform/sdl/"
plant app/main.cpp '#include <windows.h>' "only platform/ may include windows.h headers"
plant platform/posix/file_calls.cpp '#include "profile/pref_file.h"' \
  "platform/ includes from profile/, a layer above it"
plant tests/board_test.cpp '#include "platform/null/null_state.h"' \
  "tests/ includes from platform/null/, which is private to the platform layer"
plant tests/screens_test.cpp '#include <SDL.h>' \
  "tests reach SDL only through the platform's test interface"
plant tests/profile_test.cpp '#include <windows.h>' "only tests/windows/ may include windows.h headers"
plant platform/null/backend.cpp '#include "platform/sdl/platform_state.h"' \
  "platform/null/ includes from platform/sdl/, another backend"
"$check" "$work" >/dev/null || { echo "FAIL: the check did not pass again once restored"; exit 1; }

# Beyond the script: the compiler itself refuses the platform's private headers and its test
# interface anywhere but where they belong.
compiler=${3:-}
if [[ -n $compiler ]]; then
  refused() {  # refused <header> <expected message part>
    local out
    printf '#include "%s"\n' "$1" >"$work/game/planted.cpp"
    if out=$("$compiler" -std=c++20 -fsyntax-only -I"$src" "$work/game/planted.cpp" 2>&1); then
      echo "FAIL: game/ compiled with $1 included"
      exit 1
    fi
    grep -qF "$2" <<<"$out" || { echo "FAIL: $1 failed for another reason: $out"; exit 1; }
  }
  refused platform/sdl/platform_state.h "private to the platform library"
  refused platform/layer_state.h "private to the platform library"
  refused platform/backend.h "private to the platform library"
  refused platform/null/null_state.h "private to the platform library"
  refused platform/win32/platform_state.h "private to the platform library"
  refused platform/testing.h "for tests, benchmarks and tools only"
fi
echo "layers: the check passes on the sources and catches planted upward includes"
