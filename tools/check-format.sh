#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from what the repository's .clang-format makes of it.
# Uses the clang-format of the Debian package that tools/install-deps.sh installs, so every machine agrees.
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
# A process substitution's failure stops nothing by itself: without the list every file would pass.
if ! wait $!; then
  echo "format: cannot list the C++ files (git ls-files failed); run the check in a git checkout" >&2
  exit 1
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format: git lists no C++ file here; run the check in the repository's checkout" >&2
  exit 1
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'format: %s differs from .clang-format\n' "${bad[@]}"
  echo "format: run 'clang-format -i' on the files above"
  exit 1
fi
echo "format: every C++ file matches .clang-format"
