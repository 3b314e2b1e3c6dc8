#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need. Safe to run again.
# With --web it also fetches what the browser build needs (tools/install-web-deps.sh).
set -euo pipefail

if [ "${1:-}" = "--web" ]; then
  exec bash "$(dirname "$0")/install-web-deps.sh"
fi

packages=(
  build-essential g++ clang clang-format libclang-rt-14-dev lld cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libstb-dev
  libcurl4-openssl-dev nlohmann-json3-dev libfribidi-dev libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libsimdjson-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-arabeyes
  sox xvfb xauth xdg-utils
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
