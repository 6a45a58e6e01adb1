#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in a copy of the given Wine prefix of its own, and
# exits with the program's exit code. The copy goes afterwards: the programs of one prefix share
# one Wine server and one Windows desktop, so tests side by side would take each other's keyboard
# focus and leave their files for the next; the prefix given stays as it was made.
#   run_under_wine.sh PREFIX program.exe [arguments...]
#   run_under_wine.sh --make-prefix PREFIX     a fresh prefix (a CTest fixture makes it once)
#   run_under_wine.sh --copy-prefix PREFIX COPY   a copy of PREFIX of its own in COPY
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
  # Direct3D without Wine's command-stream thread: with it, every program that draws keeps a
  # second core busy waiting for work, which on a small machine is half the run's processor time;
  # Windows itself has no such thread.
  "$wine" reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1 ||
    { echo "could not set the prefix's Direct3D settings" >&2; exit 1; }
  wineserver --wait
  echo "Wine prefix made in $(echo "$(date +%s.%N) - $start" | bc 2>/dev/null || echo '?') s"
  exit 0
fi

# A prefix is 700 MB, nearly all of it Windows' own programs and data, which Wine only reads: those
# are hard links to the prefix given, the rest (the registry, the users' folders, the settings)
# real copies, so a copy costs no disk writes worth speaking of even when twenty are made at once.
copy_prefix() {
  local from=$1 to=$2 file
  [ -f "$from/system.reg" ] || { echo "no Wine prefix in $from" >&2; exit 1; }
  rm -rf "$to"
  # Hard links need one file system; elsewhere the copy is whole.
  cp -al "$from" "$to" 2>/dev/null || { rm -rf "$to"; cp -a "$from" "$to"; return; }
  find "$to" -type f ! -iregex '.*\.\(dll\|exe\|nls\|sys\|drv\|ocx\|cpl\|acm\|tlb\|ds\|ax\|com\)' \
    -print0 | while IFS= read -r -d '' file; do
    cp -p --remove-destination "$from/${file#"$to"/}" "$file"
  done
}
if [ "${1:-}" = "--copy-prefix" ]; then
  copy_prefix "$2" "$3"
  exit 0
fi

template=$1
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-wine.XXXXXX")
export WINEPREFIX=$scratch/prefix
# The copy's server and what it started end with the program, before the folder goes.
trap 'timeout 30 wineserver -k 2>/dev/null; rm -rf "$scratch"' EXIT
copy_prefix "$template" "$WINEPREFIX"
status=0
"$wine" "$@" "--gtest_output=xml:Z:$scratch/report.xml" || status=$?
# Now and then Wine's server kills a test program with SIGKILL while it exits, after its tests
# have run and reported. The program's own report then says how the tests ended: a kill before
# the report is written, or a report with a failure, still fails.
if [ "$status" -eq 137 ] && [ -f "$scratch/report.xml" ] &&
  grep -q '<testsuites [^>]*failures="0"[^>]*errors="0"' "$scratch/report.xml"; then
  echo "run_under_wine: the program was killed as it exited; its report says every test passed" >&2
  status=0
fi
exit $status
