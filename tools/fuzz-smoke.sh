#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on the corpus kept in the
# repository (fuzz/corpus/<target>), with a fixed seed so that a run can be repeated. New inputs go to a
# work folder under build/, never into the repository; an input that crashes is kept beside the log and the
# run fails. Prints each target's executions and coverage (edges and features), and the whole run's time.
# At most $jobs targets run at once: ten targets of 60 s take five minutes on two cores.
# FUZZ_PRESET names the build that holds the targets: `fuzz` (the targets alone) by default; the test command
# passes its sanitizer build, which builds them beside the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"
seed="${FUZZ_SEED:-20261224}"
jobs="${FUZZ_JOBS:-$(nproc)}"
preset="${FUZZ_PRESET:-fuzz}"
build="build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"

run_one() {
  local bin="$1" name corpus work log
  name="$(basename "$bin")"
  corpus="fuzz/corpus/${name#fuzz_}"
  work="$build/fuzz-work/corpus-$name"
  log="$build/fuzz-work/$name.log"
  rm -rf "$work" && mkdir -p "$work" "$build/fuzz-work/crashes-$name"
  local seeds=()
  [ -d "$corpus" ] && seeds+=("$corpus")
  # The shipped content seeds the readers of its kind too (read only: new inputs go to the work folder).
  case "${name#fuzz_}" in
    cjson) seeds+=(content/locale) ;;
    scene_loader) seeds+=(content/scenes) ;;
    pointer_script) seeds+=(content/scripts) ;;
  esac
  if ! "$bin" -seed="$seed" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=25 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz-work/crashes-$name/" "$work" "${seeds[@]}" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: $name found a problem; the input is in $build/fuzz-work/crashes-$name/"
    return 1
  fi
  local runs cov ft
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
  cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
  ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
  echo "fuzz: $name ${seconds}s seed $seed: $runs executions, coverage $cov edges, $ft features"
}

fuzz_start=$SECONDS
pids=()
names=()
status=0
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  run_one "$bin" &
  pids+=("$!")
  names+=("$(basename "$bin")")
  # At most $jobs targets at once.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
done
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
if [ "$status" -ne 0 ]; then
  echo "fuzz: a target found a problem"
  exit 1
fi
echo "fuzz: ${#names[@]} targets ran without a finding in $((SECONDS - fuzz_start)) s"
