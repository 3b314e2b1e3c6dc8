#!/usr/bin/env bash
# Fetches what the browser build needs: Debian's emscripten and chromium, the source packages of the libraries
# it builds (into a folder outside the checkout), and the one npm package the browser test uses. Safe to run again.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${PLAYSET_WEB_CACHE:-$HOME/.cache/playset-web}"
sources="$cache/src"
bash "$root/tools/install-deps.sh"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten chromium dpkg-dev python3-fonttools)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Source packages come from the machine's own Debian sources: add their deb-src twin once.
srclist=/etc/apt/sources.list.d/playset-web-src.sources
updated=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$srclist" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee /etc/apt/sources.list.d/playset-web-src.list >/dev/null
  else
    echo "install-web-deps: no Debian sources list to copy a deb-src line from" >&2
    exit 1
  fi
  $SUDO apt-get update -q
  updated=1
fi
if [ ${#missing[@]} -ne 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  [ $updated -eq 1 ] || $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Each library's source package, unpacked once per version.
mkdir -p "$sources"
for pkg in libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype libpng1.6 zlib fribidi; do
  # The newest of the versions the sources offer, the one apt-get source fetches.
  version=""
  for v in $(apt-cache showsrc --only-source "$pkg" | awk '/^Version:/ {print $2}'); do
    if [ -z "$version" ] || dpkg --compare-versions "$v" gt "$version"; then version="$v"; fi
  done
  if [ -z "$version" ]; then
    echo "install-web-deps: no source package $pkg (is the deb-src line there?)" >&2
    exit 1
  fi
  stamp="$sources/$pkg-${version#*:}.fetched" # a folder name keeps no epoch
  if [ -f "$stamp" ]; then continue; fi
  echo "install-web-deps: fetching the source of $pkg $version"
  work="$sources/$pkg-${version#*:}"
  rm -rf "$work" "$work.tmp"
  mkdir -p "$work.tmp"
  (cd "$work.tmp" && apt-get source -q --download-only "$pkg=$version" && dpkg-source -x --no-check ./*.dsc unpacked >/dev/null)
  mv "$work.tmp/unpacked" "$work"
  rm -rf "$work.tmp"
  touch "$stamp"
done

# The browser test's driver, pinned by the lockfile; it never downloads a browser of its own.
if [ ! -d "$root/tools/web/node_modules/playwright-core" ]; then
  (cd "$root/tools/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
echo "install-web-deps: done (sources in $sources)"
