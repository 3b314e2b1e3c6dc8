#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short, bounded time on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
for bin in build/fuzz/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name="$(basename "$bin")"
  corpus="fuzz/corpus/${name#fuzz_}"
  work="build/fuzz/corpus-$name"
  mkdir -p "$work"
  seeds=()
  [ -d "$corpus" ] && seeds+=("$corpus")
  echo "fuzz: $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" "${seeds[@]}" 2>"build/fuzz/$name.log" || {
    tail -40 "build/fuzz/$name.log"
    echo "fuzz: $name found a problem"
    exit 1
  }
done
echo "fuzz: all targets ran without a finding"
