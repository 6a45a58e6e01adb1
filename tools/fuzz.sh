#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time:
# first over its regression cases (every finding ever made, kept in tests/fuzz/regressions), then
# fuzzing from its committed corpus (tests/fuzz/corpus) plus what earlier runs found
# (build/fuzz/corpus). A crash leaves its input in build/fuzz/findings and fails the run.
#
#   tools/fuzz.sh [seconds per target, default 30]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ not installed, skipped"
  exit 0
fi
build="$here/build/fuzz"
cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORIA_FUZZ=ON -DVANTORIA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target pref_fuzz profile_fuzz profile_save_fuzz >/dev/null
mkdir -p "$build/findings"
export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# SDL and fontconfig keep allocations to process exit; the unit tests check our own leaks.
export ASAN_OPTIONS=detect_leaks=0
status=0
for name in pref profile profile_save; do
  target="$build/tests/fuzz/${name}_fuzz"
  mkdir -p "$build/corpus/$name"
  mapfile -t cases < <(find "$here/tests/fuzz/regressions/$name" -type f 2>/dev/null | sort)
  if [[ ${#cases[@]} -gt 0 ]]; then
    "$target" "${cases[@]}" >"$build/$name-regressions.log" 2>&1 || {
      echo "fuzz: $name: a regression case fails again (log: $build/$name-regressions.log)"
      status=1
    }
  fi
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$build/corpus/$name" "$here/tests/fuzz/corpus/$name" \
    >"$build/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$')
    echo "fuzz: $name: ${runs:-?} executions in ${seconds}s, no finding"
  else
    echo "fuzz: $name: FINDING (log: $build/$name.log); keep the input from $build/findings as a"
    echo "      regression case in tests/fuzz/regressions/$name once it is mended"
    tail -n 30 "$build/$name.log"
    status=1
  fi
done
exit $status
