#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what the repository's .clang-format makes of it.
# Uses the clang-format of the Debian package that tools/install-deps.sh installs, so every machine agrees.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=()
while IFS= read -r -d '' f; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
if [ ${#bad[@]} -gt 0 ]; then
  printf 'format: %s differs from .clang-format\n' "${bad[@]}"
  echo "format: run 'clang-format -i' on the files above"
  exit 1
fi
echo "format: every C++ file matches .clang-format"
