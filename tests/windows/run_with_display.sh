#!/usr/bin/env bash
# Runs a windowed test of the Windows build under Wine on an X server of its own (Xvfb with a
# window manager, as a desktop has), and exits with the test's exit code.
#   run_with_display.sh PREFIX program.exe [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/install-deps.sh --test)" >&2; exit 1; }
done
work=$(mktemp -d)
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
wm=$!
bash "$here/run_under_wine.sh" "$@"
