#!/usr/bin/env bash
# Builds the browser build and leaves its site in build/web/site/: installs what it needs, builds the
# browser libraries once (kept outside the checkout, see tools/web/build-libs.sh), stages the content with its
# fonts, then configures and builds the `web` preset. Serve the site with tools/run-web.sh.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="${PLAYSET_WEB_JOBS:-3}"
export PLAYSET_WEB_JOBS="$jobs"
# emcc finds Debian's acorn there, also when the node on the path is not Debian's.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

bash tools/install-deps.sh --web
PLAYSET_WEB_PREFIX="$(bash tools/web/build-libs.sh | tail -1)"
export PLAYSET_WEB_PREFIX
# Debian's python, which has the font tools.
/usr/bin/python3 tools/web/stage-content.py content build/web/site-content
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

site="build/web/site"
size() { stat -c %s "$1"; }
gz() { gzip -9c "$1" | wc -c; }
for f in playset.wasm playset.data playset.js; do
  printf 'build-web: %-13s %9d bytes, %9d gzipped\n' "$f" "$(size "$site/$f")" "$(gz "$site/$f")"
done
echo "build-web: the site is in $site (serve it with bash tools/run-web.sh)"
