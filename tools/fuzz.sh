#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them side by side for a bounded time each:
# first over its regression cases (every finding ever made, kept in tests/fuzz/regressions), then
# fuzzing from its committed corpus (tests/fuzz/corpus) plus what earlier runs found (the build's
# corpus/). A crash leaves its input in the build's findings/ and fails the run.
#
#   tools/fuzz.sh [seconds per target, default 30]   builds in build/fuzz, fuzzes every target
#   --build-dir DIR      builds in DIR instead (./test: build/test/fuzz)
#   --build-only         builds, fuzzes nothing (./test's Fuzz.Build)
#   --run NAME           fuzzes that target alone, built before (./test's Fuzz.NAME)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build/fuzz
targets=(pref profile profile_save)
build_only=no
run=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --build-dir) build=${2:?--build-dir needs a folder}; shift 2 ;;
    --build-only) build_only=yes; shift ;;
    --run) run=${2:?--run needs a target}; shift 2 ;;
    *) break ;;
  esac
done
seconds=${1:-30}
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (tools/install-deps.sh --test)" >&2
  exit 1
fi

if [[ -z $run ]]; then
  # Optimised as fuzzing wants it, with the line tables a finding's stack needs and no more: full
  # debug information would be a quarter of the build.
  cmake -S "$here" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORIA_FUZZ=ON -DVANTORIA_TESTS=OFF \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" >/dev/null
  # Other builds share the machine: at most eight jobs.
  jobs=$(nproc)
  [[ $jobs -gt 8 ]] && jobs=8
  cmake --build "$build" -j"$jobs" --target "${targets[@]/%/_fuzz}" >/dev/null
  [[ $build_only == yes ]] && exit 0
fi

export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
# SDL and fontconfig keep allocations to process exit; the unit tests check our own leaks.
export ASAN_OPTIONS=detect_leaks=0

# fuzz_one NAME: the regression cases, then the bounded fuzzing; says what it found.
fuzz_one() {
  local name=$1 target="$build/tests/fuzz/$1_fuzz" status=0 runs
  [[ -x $target ]] || { echo "fuzz: $name: not built ($target)"; return 1; }
  mkdir -p "$build/findings" "$build/corpus/$name"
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
  return $status
}

if [[ -n $run ]]; then
  fuzz_one "$run"
  exit
fi
# Side by side, each reporting when all are done, in a fixed order.
pids=()
for name in "${targets[@]}"; do
  fuzz_one "$name" >"$build/$name.report" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$build/${targets[$i]}.report"
done
exit $status
