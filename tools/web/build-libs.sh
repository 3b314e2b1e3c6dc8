#!/usr/bin/env bash
# Builds the browser build's libraries from the unpacked Debian sources, static, into one prefix per set of
# versions, so that a second run finds them and takes no time. Prints the prefix on its last line.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
cache="${PLAYSET_WEB_CACHE:-$HOME/.cache/playset-web}"
sources="$cache/src"
jobs="${PLAYSET_WEB_JOBS:-3}"

source_dir() {
  local found
  found="$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort -V | tail -1)"
  if [ -z "$found" ]; then
    echo "build-libs: no source of $1 in $sources (run tools/install-deps.sh --web)" >&2
    exit 1
  fi
  echo "$found"
}

zlib_src="$(source_dir zlib)"
png_src="$(source_dir libpng1.6)"
freetype_src="$(source_dir freetype)"
fribidi_src="$(source_dir fribidi)"
sdl_src="$(source_dir libsdl2)"
image_src="$(source_dir libsdl2-image)"
mixer_src="$(source_dir libsdl2-mixer)"
ttf_src="$(source_dir libsdl2-ttf)"

# The prefix is named by the sources' versions, the compiler's and the recipe's, so a change of any rebuilds.
# Raise the recipe when a library's options below change.
recipe=2
key="$(
  {
    echo "recipe $recipe"
    for d in "$zlib_src" "$png_src" "$freetype_src" "$fribidi_src" "$sdl_src" "$image_src" "$mixer_src" "$ttf_src"; do
      basename "$d"
    done
    emcc --version | head -1
  } | sha256sum | cut -c1-16
)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "build-libs: libraries present"
  echo "$prefix"
  exit 0
fi

work="$cache/build-$key"
# Half-built prefixes of other keys go; finished ones may still serve another checkout.
for old in "$cache"/build-*; do
  [ -e "$old" ] || continue
  rm -rf "$old" "$cache/prefix-${old##*/build-}"
done
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
# emcc finds Debian's acorn there, also when the node on the path is not Debian's.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
cflags="-O2"

# Configures and installs a CMake project: SRC DIR NAME, then its options.
cmake_lib() {
  local src="$1" name="$2"
  shift 2
  echo "build-libs: $name" >&2
  emcmake cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$cflags" "$@" >"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -40 "$work/$name.log" >&2; exit 1; }
}

# zlib: its own configure script (Debian's CMake file wants a missing resource file).
echo "build-libs: zlib" >&2
cp -a "$zlib_src" "$work/zlib"
(cd "$work/zlib" && CFLAGS="$cflags" emconfigure ./configure --static --prefix="$prefix" &&
  emmake make -j "$jobs" libz.a && emmake make install) >"$work/zlib.log" 2>&1 ||
  { tail -40 "$work/zlib.log" >&2; exit 1; }
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

cmake_lib "$png_src" libpng "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
cmake_lib "$freetype_src" freetype "${zlib[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DHAVE_UNISTD_H=1 -DHAVE_FCNTL_H=1

# fribidi: autotools for a wasm host; a copy that keeps its timestamps, or make wants to regenerate files.
echo "build-libs: fribidi" >&2
cp -a "$fribidi_src" "$work/fribidi"
(cd "$work/fribidi" && CFLAGS="$cflags" emconfigure ./configure --host=wasm32-unknown-linux --prefix="$prefix" \
  --disable-shared --enable-static --disable-docs && emmake make -C gen.tab -j "$jobs" &&
  emmake make -C lib -j "$jobs" && emmake make -C lib install && emmake make install-pkgconfigDATA) \
  >"$work/fribidi.log" 2>&1 || { tail -40 "$work/fribidi.log" >&2; exit 1; }

cmake_lib "$sdl_src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cmake_lib "$image_src" sdl2-image "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib "$ttf_src" sdl2-ttf "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_lib "$mixer_src" sdl2-mixer "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

# nlohmann-json is headers only: a copy of Debian's beside the libraries, away from the host's other headers.
cp -a /usr/include/nlohmann "$prefix/include/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
