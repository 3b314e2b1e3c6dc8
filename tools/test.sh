#!/usr/bin/env bash
# Builds and runs every test: the release build (GCC) with warnings as errors, then the same suite under the
# address and undefined-behaviour sanitizers (a clang build that also holds the fuzz targets), then a short
# bounded run of every fuzz target. Each stage's wall time is printed at the end. The tests run with a temporary
# folder of their own; anything they leave in it (a data folder of a test that exited early, say) fails the run,
# and the folder is removed. `ctest --preset quick` (after a `default` build) runs the suite without the slow
# tests and those that start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

system_tmp="${TMPDIR:-/tmp}"
test_tmp="$(mktemp -d "$system_tmp/playset-test-run-XXXXXX")"
export TMPDIR="$test_tmp"
trap 'rm -rf "$test_tmp"' EXIT

stage_names=()
stage_seconds=()
stage() {
  local name="$1" start
  shift
  start="$(date +%s)"
  "$@"
  stage_names+=("$name")
  stage_seconds+=("$(($(date +%s) - start))")
}

# What the tests left in the temporary folder; an empty folder passes.
check_left_behind() {
  local left
  left="$(find "$test_tmp" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort)"
  if [ -n "$left" ]; then
    echo "test: the tests left these in the temporary folder:"
    echo "$left"
    return 1
  fi
}

stage "dependencies" bash tools/install-deps.sh
stage "format" bash tools/check-format.sh

stage "release configure+build" bash -c "cmake --preset ci >/dev/null && cmake --build --preset ci -j $jobs"
stage "release tests" ctest --preset ci -j "$jobs"
check_left_behind

stage "sanitizer+fuzz configure+build" \
  bash -c "cmake --preset ci-asan-ubsan >/dev/null && cmake --build --preset ci-asan-ubsan -j $jobs"
stage "sanitizer tests" ctest --preset ci-asan-ubsan -j "$jobs"
check_left_behind

if [ -x tools/fuzz-smoke.sh ]; then
  stage "fuzzing" env FUZZ_PRESET=ci-asan-ubsan bash tools/fuzz-smoke.sh
  check_left_behind
fi

total=0
for i in "${!stage_names[@]}"; do
  printf 'stage: %-32s %5ss\n' "${stage_names[$i]}" "${stage_seconds[$i]}"
  total=$((total + stage_seconds[i]))
done
printf 'stage: %-32s %5ss\n' "total" "$total"
