#!/usr/bin/env bash
# Installs the packages the game needs, builds the default preset and starts the game with the given
# arguments: in a window where there is a display, otherwise a short headless demo that writes a
# screenshot and prints where. Launcher options: docs/running.md (or --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target playset -j "$(nproc)"
exec build/default/src/playset "$@"
