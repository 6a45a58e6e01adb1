#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in the Wine prefix of this test run, and exits
# with the program's exit code.
#   run_under_wine.sh PREFIX program.exe [arguments...]
#   run_under_wine.sh --make-prefix PREFIX     a fresh prefix (a CTest fixture makes it once)
# Fails, and says why, where Wine is missing: a Windows build whose tests were not run is not a
# Windows build that passed.
set -euo pipefail
wine=$(command -v wine64 || command -v wine || true)
if [ -z "$wine" ]; then
  echo "wine is not installed: the Windows build's tests cannot run (tools/install-deps.sh --test)" >&2
  exit 1
fi
export WINEDEBUG=-all
# No Mono or Gecko: nothing of ours needs .NET or a browser, and asking for them would open boxes.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

if [ "${1:-}" = "--make-prefix" ]; then
  export WINEPREFIX=$2
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  start=$(date +%s.%N)
  # Wine's one complaint about syswow64\rundll32.exe in a 64-bit-only prefix is harmless.
  "$(dirname "$wine")/wineboot" --init >/dev/null 2>&1 || wineboot --init >/dev/null 2>&1
  wineserver --wait
  [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
  echo "Wine prefix made in $(echo "$(date +%s.%N) - $start" | bc 2>/dev/null || echo '?') s"
  exit 0
fi

export WINEPREFIX=$1
shift
[ -f "$WINEPREFIX/system.reg" ] || { echo "no Wine prefix in $WINEPREFIX" >&2; exit 1; }
exec "$wine" "$@"
