#!/usr/bin/env bash
# Checks that our sources follow the committed .clang-format. Exits 77 (skipped) when
# clang-format is not installed.
#
#   check_format.sh [source root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed: skipped"; exit 77; }
mapfile -t files < <(find app ui profile game platform tests tools benchmarks assets/painter \
  -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files follow .clang-format"
