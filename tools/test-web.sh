#!/usr/bin/env bash
# The browser stage: builds the browser build (tools/build-web.sh) and plays it in Debian's chromium, headless,
# with touch events (tests/web/browser_test.mjs). Its screenshots go to $PLAYSET_WEB_SHOTS, else a fresh
# temporary folder, named at the end.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash tools/build-web.sh
shots="${PLAYSET_WEB_SHOTS:-$(mktemp -d /tmp/playset-web-shots.XXXXXX)}"
# A guard, not a measure: a browser that hangs fails the stage.
timeout 300 node tests/web/browser_test.mjs build/web/site "$shots"
