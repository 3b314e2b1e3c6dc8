#!/usr/bin/env bash
# Serves the browser build's site (bash tools/build-web.sh) on 127.0.0.1 and prints its address.
# usage: run-web.sh [PORT]   (default 8080)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
site="$root/build/web/site"
port="${1:-8080}"
if [ ! -f "$site/index.html" ]; then
  echo "run-web: no site in $site; build it with bash tools/build-web.sh" >&2
  exit 1
fi
echo "run-web: the play set is at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
