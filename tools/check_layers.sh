#!/usr/bin/env bash
# Checks that the game's layers depend one way: app -> ui -> profile -> game -> platform.
# A file may include its own layer and those below it (ui and app also the embedded pictures);
# only platform/ may include SDL, SDL_ttf, fontconfig or libpng, or Windows' own headers. Inside
# platform/, the backends' folders (sdl/, win32/, null/, and posix/ and libpng/ that the Linux
# backends share) are private to it: no other layer includes them or the test interface
# (platform/testing.h), and what is the same on every backend (platform/*) includes no backend.
# The tests sit above every layer and reach the platform only through its public headers and its
# test interface: no backend's folder (but for the doubles in tests/seams/, which wrap the pieces), no SDL or fontconfig (libpng only as an oracle of their own;
# Windows' headers only in tests/windows/, which drive the real system). Prints each break as
# file:line and exits 1 if there is any.
#
#   check_layers.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Sets rank to the layer's place, -1 for what is no layer; no subshell, as it runs per include.
set_rank() {
  case $1 in
    platform) rank=0 ;;
    game) rank=1 ;;
    profile) rank=2 ;;
    ui) rank=3 ;;
    app) rank=4 ;;
    tests) rank=5 ;;
    assets) rank=3 ;;  # reached from ui upwards
    *) rank=-1 ;;
  esac
}

status=0
for layer in platform game profile ui app tests; do
  [[ -d $layer ]] || continue
  set_rank "$layer"
  own=$rank
  while IFS=: read -r file line text; do
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([a-z_]+)/ ]]; then
      target=${BASH_REMATCH[1]}
      set_rank "$target"
      r=$rank
      if [[ $text =~ \"platform/(sdl|posix|win32|null|libpng)/ ]]; then
        backend=${BASH_REMATCH[1]}
        dir=$(dirname "$file")
        if [[ $layer != platform && ! $file =~ ^tests/seams/ ]]; then
          echo "$file:$line: $layer/ includes from platform/$backend/, which is private to the platform layer"
          status=1
        elif [[ $layer != platform ]]; then
          :  # the doubles of the layer's pieces wrap the real ones
        elif [[ $dir == platform ]]; then
          echo "$file:$line: platform/$(basename "$file") is the same on every backend and includes from platform/$backend/"
          status=1
        elif [[ $dir != "platform/$backend" && ! (($dir == platform/sdl || $dir == platform/null) &&
                                                    ($backend == posix || $backend == libpng)) ]]; then
          echo "$file:$line: $dir/ includes from platform/$backend/, another backend"
          status=1
        fi
      elif [[ $text =~ \"platform/testing\.h\" && $layer != tests &&
              ! $file =~ ^platform/(([a-z0-9]+/)?testing\.cpp|testing_pixels\.h)$ ]]; then
        echo "$file:$line: only tests, benchmarks and tools may include the platform's test interface"
        status=1
      elif [[ $r -lt 0 ]]; then
        echo "$file:$line: includes from $target/, which is no layer of the game"
        status=1
      elif [[ $r -gt $own ]]; then
        echo "$file:$line: $layer/ includes from $target/, a layer above it"
        status=1
      fi
    elif [[ $layer == tests ]]; then
      if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<(SDL|fontconfig/) ]]; then
        echo "$file:$line: tests reach ${BASH_REMATCH[1]} only through the platform's test interface"
        status=1
      elif [[ ! $file =~ ^tests/windows/ &&
              $text =~ \#[[:space:]]*include[[:space:]]*\<(windows\.h|d3d9|wincodec|shlobj|shellapi|mmsystem|objbase|io\.h) ]]; then
        echo "$file:$line: only tests/windows/ may include ${BASH_REMATCH[1]} headers"
        status=1
      fi
    elif [[ $layer != platform && $text =~ \#[[:space:]]*include[[:space:]]*\<(SDL|fontconfig/|png\.h|pngconf|windows\.h|d3d9|wincodec|shlobj|shellapi|mmsystem|objbase|io\.h) ]]; then
      echo "$file:$line: only platform/ may include ${BASH_REMATCH[1]} headers"
      status=1
    fi
  done < <(find "$layer" \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include' -- 2>/dev/null || true)
done
[[ $status -eq 0 ]] && echo "layers: every include runs downward"
exit $status
