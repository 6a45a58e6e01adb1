#!/usr/bin/env bash
# The Debian package as a packager and an installer see it.
#   check_package.sh build <folder>      builds the package there and unpacks it into <folder>/root
#   check_package.sh contents <folder>   checks the built package: its files, its control fields,
#                                        the hardening of the binary, the menu entry, the AppStream
#                                        metadata and lintian's verdict
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
phase=${1:-}
folder=${2:-}
if [[ -z $phase || -z $folder ]]; then
  echo "usage: $0 build|contents <folder>" >&2
  exit 2
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

package() {
  local debs=("$folder"/vantoria_*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "not exactly one package in $folder: ${debs[*]}"
  echo "${debs[0]}"
}

build() {
  mkdir -p "$folder"
  "$here/tools/build-package.sh" "$folder" >/dev/null
  rm -rf "$folder/root"
  dpkg-deb -x "$(package)" "$folder/root"
  echo "built and unpacked $(package)"
}

contents() {
  local deb root
  deb=$(package)
  root="$folder/root"
  [[ -d $root ]] || fail "not unpacked: $root"

  # Exactly the expected files, with their modes, owned by root.
  diff -u <(grep -v '^#' "$here/tests/package/expected_files.txt") \
    <(dpkg-deb --contents "$deb" | awk '{ print $1, $6 }' | sort -k2) ||
    fail "the package's files differ from tests/package/expected_files.txt (- expected, + built)"
  local strangers
  strangers=$(dpkg-deb --contents "$deb" | awk '$2 != "root/root"')
  [[ -z $strangers ]] || fail "files not owned by root: $strangers"

  # The control fields: a game, a real maintainer contact, and what it needs to run - nothing of
  # the tests or of the build.
  field() { dpkg-deb --field "$deb" "$1"; }
  [[ $(field Section) == games ]] || fail "Section: $(field Section)"
  [[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
  local depends
  depends=$(field Depends)
  for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libfontconfig1 fonts-liberation2; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
  done
  [[ $(field Recommends) == *xfonts-base* ]] || fail "Recommends lacks xfonts-base"
  local relations
  relations="$depends, $(field Recommends)"
  for unwanted in gtest benchmark xvfb xdotool openbox wmctrl lintian appstream desktop-file-utils \
    cmake g++ -dev; do
    [[ $relations != *"$unwanted"* ]] || fail "the package pulls in $unwanted: $relations"
  done
  [[ -n $(field Description | tail -n +2) ]] || fail "no extended description"

  # Built with Debian's hardening flags, and stripped.
  # (Output is read whole before it is searched: grep -q ending a pipe early fails it.)
  local game="$root/usr/games/vantoria" header segments dynamic symbols sections
  header=$(readelf -h "$game")
  segments=$(readelf -lW "$game")
  dynamic=$(readelf -d "$game")
  symbols=$(readelf -W --dyn-syms "$game")
  sections=$(readelf -SW "$game")
  grep -q 'DYN (Position-Independent' <<<"$header" || fail "not position-independent"
  grep -q GNU_RELRO <<<"$segments" || fail "no read-only relocations"
  grep -q BIND_NOW <<<"$dynamic" || fail "no immediate binding"
  grep -q -E '__[a-z_]+_chk(@|$)' <<<"$symbols" || fail "no fortified functions"
  ! grep -q -E '\.symtab|\.debug_' <<<"$sections" || fail "not stripped"

  # The icons are the declared sizes.
  local size png
  for size in 16 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/vantoria.png"
    [[ $(file -b "$png") == "PNG image data, $size x $size, 8-bit/color RGBA, non-interlaced" ]] ||
      fail "$png: $(file -b "$png")"
  done

  # The manual page names every exit code the game ends with.
  local exits code
  exits=$(zcat "$root/usr/share/man/man6/vantoria.6.gz" | sed -n '/^\.SH EXIT STATUS/,/^\.SH [^E]/p')
  for code in 0 1 2; do
    grep -qx "\.B $code" <<<"$exits" || fail "the manual page's EXIT STATUS does not list $code"
  done

  desktop-file-validate "$root/usr/share/applications/vantoria.desktop" ||
    fail "desktop-file-validate"
  grep -q '^Keywords=' "$root/usr/share/applications/vantoria.desktop" || fail "no Keywords="
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli"

  # lintian, offline as it always is; any error or warning fails, and it says what it found.
  echo "lintian $(lintian --version | awk '{ print $2 }') on $(basename "$deb"):"
  local rc=0
  lintian --fail-on error,warning --display-info "$deb" >"$folder/lintian.txt" 2>&1 || rc=$?
  sed -i '/running with root privileges/d' "$folder/lintian.txt"
  cat "$folder/lintian.txt"
  [[ $rc -eq 0 ]] || fail "lintian reports errors or warnings (exit code $rc)"
  echo "lintian: no error, no warning"
}

case $phase in
  build) build ;;
  contents) contents ;;
  *) echo "unknown phase: $phase" >&2; exit 2 ;;
esac
