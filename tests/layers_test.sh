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
cp -r "$src/platform" "$src/game" "$src/profile" "$src/ui" "$src/app" "$work/"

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
plant app/main.cpp '#include <windows.h>' "only platform/ may include windows.h headers"
plant platform/posix/file_calls.cpp '#include "profile/pref_file.h"' \
  "platform/ includes from profile/, a layer above it"
"$check" "$work" >/dev/null || { echo "FAIL: the check did not pass again once restored"; exit 1; }
echo "layers: the check passes on the sources and catches planted upward includes"
