#!/usr/bin/env bash
# Runs the benchmarks of a baseline commit and of the work tree side by side and prints each
# benchmark's time as a ratio to the baseline (below 1.0 is faster).
#   benchmarks/compare.sh [baseline-ref] [benchmark filter]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
base_ref=${1:-HEAD}
filter=${2:-.}
work=$(mktemp -d)
trap 'git -C "$here" worktree remove --force "$work/base" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

git -C "$here" worktree add --detach "$work/base" "$base_ref" >/dev/null
for side in base head; do
  src=$here
  [ "$side" = base ] && src=$work/base
  cmake -S "$src" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Release -DVANTORIA_TESTS=OFF \
        -DVANTORIA_BENCH=ON >/dev/null
  cmake --build "$work/build-$side" -j"$(nproc)" --target game_bench pref_bench >/dev/null
done
# Interleave the runs so both sides see the same machine load.
for bench in game_bench pref_bench; do
  for side in base head; do
    dir=$work/build-$side/benchmarks
    [ -d "$dir" ] || dir=$work/build-$side/bench  # a baseline from before the folder's rename
    "$dir/$bench" --benchmark_filter="$filter" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true --benchmark_format=json \
      > "$work/$bench-$side.json" 2>/dev/null
  done
done
python3 - "$work" <<'PY'
import json, sys, os
work = sys.argv[1]
print(f"{'benchmark':50} {'base':>12} {'head':>12} {'ratio':>7}")
for bench in ("game_bench", "pref_bench"):
    def medians(side):
        with open(os.path.join(work, f"{bench}-{side}.json")) as f:
            data = json.load(f)
        return {b["run_name"]: (b["real_time"], b["time_unit"]) for b in data["benchmarks"]
                if b.get("aggregate_name") == "median"}
    base, head = medians("base"), medians("head")
    for name, (t, unit) in head.items():
        if name in base:
            print(f"{name:50} {base[name][0]:>10.2f}{base[name][1]:>2} {t:>10.2f}{unit:>2} {t / base[name][0]:>7.2f}")
PY
