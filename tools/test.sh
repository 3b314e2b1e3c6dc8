#!/usr/bin/env bash
# Builds and runs every test: the release build with warnings as errors, then the same suite under the
# address and undefined-behaviour sanitizers, then a short bounded run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

bash tools/install-deps.sh
bash tools/check-format.sh

cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset ci-asan-ubsan >/dev/null
cmake --build --preset ci-asan-ubsan -j "$jobs"
ctest --preset ci-asan-ubsan -j "$jobs"

if [ -x tools/fuzz-smoke.sh ]; then
  bash tools/fuzz-smoke.sh
fi
