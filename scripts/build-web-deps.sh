#!/usr/bin/env bash
# Builds the web edition's libraries with emcc from Debian's own sources: SDL2, SDL2_image (its
# built-in PNG loader), SDL2_mixer (WAV and Ogg through its built-in decoders), SDL2_ttf with
# FreeType, libogg and libvorbis (the engine reads Ogg clips and music through vorbisfile), Box2D,
# SQLite (the amalgamation made from Debian's source) and Nettle (no assembler, no public-key
# part). Static libraries and headers go to a cache folder outside the checkout, keyed by the
# package versions (the same versions the desktop build links), so a second run costs nothing.
# Prints the folder on its last line.
#   ORB_WEB_DEPS_CACHE  the cache (default ~/.cache/orbstrike/web-deps)
#   ORB_WEB_DEPS_JOBS   parallel jobs (default: the cores this process may use)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
JOBS="${ORB_WEB_DEPS_JOBS:-$(nproc)}"

# source package : the installed package whose version it must match.
SOURCES=(
  libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev
  libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev box2d:libbox2d-dev
  sqlite3:libsqlite3-dev nettle:nettle-dev nlohmann-json3:nlohmann-json3-dev
  libogg:libogg-dev libvorbis:libvorbis-dev
)

versions=""
for pair in "${SOURCES[@]}"; do
  src="${pair%%:*}" bin="${pair#*:}"
  v="$(dpkg-query -W -f='${Version}' "$bin" 2>/dev/null || true)"
  if [ -z "$v" ]; then
    echo "build-web-deps: $bin is not installed (run scripts/setup-web-deps.sh)" >&2
    exit 1
  fi
  versions+="$src=$v "
done
emver="$(emcc --version 2>/dev/null | head -n1)"
key="$(printf '%s\n%s\n' "$versions" "$emver" | cat - "$0" | sha256sum | cut -c1-16)"
PREFIX="$ORB_WEB_DEPS_CACHE/$key"
if [ -f "$PREFIX/.complete" ]; then
  echo "build-web-deps: cached"
  echo "$PREFIX"
  exit 0
fi

WORK="$ORB_WEB_DEPS_CACHE/work-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/src" "$PREFIX/lib" "$PREFIX/include"
start=$(date +%s)

# apt-get source needs source lines; ours live in an apt configuration of this script's own, so
# the system's stays as it is.
APT="$WORK/apt"
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial"
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat >"$APT/sources.list" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
APT_OPTS=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/none"
  -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1")
echo "build-web-deps: reading the source index"
apt-get "${APT_OPTS[@]}" update -qq
cd "$WORK/src"
for pair in "${SOURCES[@]}"; do
  src="${pair%%:*}" bin="${pair#*:}"
  v="$(dpkg-query -W -f='${Version}' "$bin")"
  v="${v#*:}"  # apt-get source takes the version without its epoch too
  echo "build-web-deps: fetching $src $v"
  # The very version the desktop links; a newer one when the archive has moved on.
  apt-get "${APT_OPTS[@]}" source -qq --download-only "$src=$v" >/dev/null 2>&1 ||
    apt-get "${APT_OPTS[@]}" source -qq --download-only "$src" >/dev/null
done
for dsc in *.dsc; do
  dpkg-source --no-check -x "$dsc" >/dev/null
done
dir_of() { find "$WORK/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

FLAGS="-O2 -ffp-contract=off"
cmake_dep() {  # name source-dir cmake-args...
  local name="$1" dir="$2"
  shift 2
  echo "build-web-deps: building $name"
  emcmake cmake -S "$dir" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --build "$WORK/build-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
  cmake --install "$WORK/build-$name" >>"$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log"; exit 1; }
}

cmake_dep sdl2 "$(dir_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF
cmake_dep freetype "$(dir_of freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
  -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
cmake_dep sdl2_image "$(dir_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cmake_dep sdl2_mixer "$(dir_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON
cmake_dep sdl2_ttf "$(dir_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF
cmake_dep box2d "$(dir_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF

# SQLite: Debian ships the full tree; its own makefile makes the one-file amalgamation (with tclsh).
echo "build-web-deps: building sqlite"
sq="$(dir_of sqlite3)"
mkdir -p "$WORK/build-sqlite"
(cd "$WORK/build-sqlite" && "$sq/configure" --disable-tcl >"$WORK/sqlite.log" 2>&1 &&
  make -j "$JOBS" sqlite3.c >>"$WORK/sqlite.log" 2>&1) || { tail -n 30 "$WORK/sqlite.log"; exit 1; }
# shellcheck disable=SC2086
emcc $FLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
  -c "$WORK/build-sqlite/sqlite3.c" -o "$WORK/build-sqlite/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/build-sqlite/sqlite3.o"
cp "$WORK/build-sqlite/sqlite3.h" "$PREFIX/include/"

echo "build-web-deps: building nettle"
ne="$(dir_of nettle)"
mkdir -p "$WORK/build-nettle"
(cd "$WORK/build-nettle" && CC_FOR_BUILD=gcc CFLAGS="$FLAGS" emconfigure "$ne/configure" \
  --host=wasm32-unknown-emscripten --prefix="$PREFIX" --disable-assembler --disable-public-key \
  --disable-shared --disable-documentation --disable-openssl --disable-fat \
  >"$WORK/nettle.log" 2>&1 &&
  emmake make -j "$JOBS" libnettle.a >>"$WORK/nettle.log" 2>&1) ||
  { tail -n 30 "$WORK/nettle.log"; exit 1; }
cp "$WORK/build-nettle/libnettle.a" "$PREFIX/lib/"
mkdir -p "$PREFIX/include/nettle"
cp "$ne"/*.h "$WORK/build-nettle"/*.h "$PREFIX/include/nettle/" 2>/dev/null || true

# libogg and libvorbis: compiled file by file from the lists of their Makefile.am (libogg's CMake
# checks for integer types fail under emcc; wasm has <stdint.h>).
echo "build-web-deps: building ogg and vorbis"
og="$(dir_of libogg)" vo="$(dir_of libvorbis)"
mkdir -p "$WORK/build-vorbis" "$PREFIX/include/ogg" "$PREFIX/include/vorbis"
sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
  -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
  -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
  "$og/include/ogg/config_types.h.in" >"$PREFIX/include/ogg/config_types.h"
cp "$og/include/ogg/ogg.h" "$og/include/ogg/os_types.h" "$PREFIX/include/ogg/"
cp "$vo"/include/vorbis/*.h "$PREFIX/include/vorbis/"
static_lib() {  # library source-dir files...
  local lib="$1" dir="$2" objs=()
  shift 2
  for f in "$@"; do
    # shellcheck disable=SC2086
    emcc $FLAGS -I"$PREFIX/include" -I"$dir" -c "$dir/$f.c" -o "$WORK/build-vorbis/$lib-$f.o" \
      2>>"$WORK/vorbis.log" || { tail -n 30 "$WORK/vorbis.log"; exit 1; }
    objs+=("$WORK/build-vorbis/$lib-$f.o")
  done
  emar rcs "$PREFIX/lib/lib$lib.a" "${objs[@]}"
}
static_lib ogg "$og/src" framing bitwise
static_lib vorbis "$vo/lib" mdct smallft block envelope window lsp lpc analysis synthesis psy info \
  floor1 floor0 res0 mapping0 registry codebook sharedbook lookup bitrate
static_lib vorbisfile "$vo/lib" vorbisfile

# nlohmann's JSON is headers only: the ones from the same source.
nj="$(dir_of nlohmann-json3)"
cp -r "$nj/single_include/nlohmann" "$PREFIX/include/"

printf '%s\n' "$versions" >"$PREFIX/versions.txt"
touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "build-web-deps: built in $(($(date +%s) - start)) s"
echo "$PREFIX"
