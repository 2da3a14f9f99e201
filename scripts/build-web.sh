#!/usr/bin/env bash
# Builds the web edition into build-web/page (index.html, its script and style, orbstrike.js,
# .wasm and .data) and build-web/orbstrike-node.js (the same game for headless runs under node),
# from Debian's packages alone: the libraries from their Debian sources (scripts/build-web-deps.sh),
# the resources from the desktop build's generator, the fonts subset to what the game shows.
# Prints what the page downloads, gzip-compressed, and fails past the budget.
#   ORB_NATIVE_BUILD  the desktop build that draws the resources (default build)
#   ORB_WEB_BUILD     the web build folder (default build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
NATIVE="${ORB_NATIVE_BUILD:-build}"
WEB="${ORB_WEB_BUILD:-build-web}"
BUDGET_BYTES=$((6 * 1000 * 1000))

scripts/setup-web-deps.sh
DEPS="$(scripts/build-web-deps.sh | tail -n1)"

# The resources as the desktop has them (art and sounds drawn by our generator, tables scrambled).
if [ ! -f "$NATIVE/CMakeCache.txt" ]; then
  cmake -S . -B "$NATIVE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
mkdir -p "$WEB"
if ! cmake --build "$NATIVE" --target orb_resources orbstrike >"$WEB/native-build.log" 2>&1; then
  cat "$WEB/native-build.log" >&2
  echo "build-web: the desktop build for the resources failed (above)" >&2
  exit 1
fi

# The page's copy of the resources: every sound as Ogg Vorbis (the engine reads a clip's .wav or
# .ogg, streams the long ones and decodes the short effects whole; WAV hardly shrinks in gzip).
rm -rf "$WEB/resources"
mkdir -p "$WEB"
cp -r "$NATIVE/resources" "$WEB/resources"
find "$WEB/resources" -name '*.wav' | while read -r wav; do
  sox "$wav" -C 3 "${wav%.wav}.ogg" && rm "$wav"
done
# The music loops (the Ogg files over 256 KiB) at Vorbis quality 0, about 64 kbit/s, for the
# download budget; the pictures with the strongest lossless PNG compression.
find "$WEB/resources" -name '*.ogg' -size +256k | while read -r ogg; do
  sox "$ogg" -C 0 "$ogg.tmp.ogg" && mv "$ogg.tmp.ogg" "$ogg"
done
/usr/bin/python3 scripts/web_png_squeeze.py "$WEB/resources"

# Fonts: Roboto and the CJK fallback, cut to the characters the tables, scenes and game show
# (the CJK font alone is 5.2 MB whole).
mkdir -p "$WEB/fonts"
python3 scripts/web_font_text.py resources src/game >"$WEB/font-text.txt"
subset() {  # font-file out-file [extra pyftsubset options]
  local in="$1" out="$2"
  shift 2
  if [ ! -f "$out" ] || [ "$in" -nt "$out" ] || [ "$WEB/font-text.txt" -nt "$out" ]; then
    pyftsubset "$in" --text-file="$WEB/font-text.txt" \
      --unicodes="U+0020-007E,U+00A0-017F,U+2000-206F,U+20AC,U+2190-21FF,U+25A0-25FF" \
      --layout-features='*' --output-file="$out" "$@"
  fi
}
ROBOTO=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
for style in Regular Medium Bold Black; do
  subset "$ROBOTO/Roboto-$style.ttf" "$WEB/fonts/Roboto-$style.ttf"
done
subset /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WEB/fonts/cjk.ttf" --font-number=0

# shellcheck disable=SC2086
emcmake cmake -S . -B "$WEB" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DORB_TESTS=OFF -DORB_BENCH=OFF \
  -DORB_WEB_DEPS="$DEPS" -DORB_WEB_RESOURCES="$ROOT/$WEB/resources" \
  -DORB_WEB_FONTS="$ROOT/$WEB/fonts" ${ORB_CMAKE_ARGS:-} >/dev/null
cmake --build "$WEB"

# The page: our own HTML around the game's script (emcc's .html output crashes its minifier).
mkdir -p "$WEB/page"
cp web/index.html web/orbstrike-host.js web/orbstrike-page.js web/orbstrike-page.css "$WEB/page/"
cp "$WEB/orbstrike.js" "$WEB/orbstrike.wasm" "$WEB/orbstrike.data" "$WEB/page/"

total=0
echo "build-web: what the page downloads (gzip -9):"
for f in "$WEB"/page/*; do
  n=$(gzip -9c "$f" | wc -c)
  total=$((total + n))
  printf '  %-24s %9d bytes (%d raw)\n' "$(basename "$f")" "$n" "$(stat -c %s "$f")"
done
printf '  %-24s %9d bytes (budget %d)\n' "in all" "$total" "$BUDGET_BYTES"
if [ "$total" -gt "$BUDGET_BYTES" ]; then
  echo "build-web: the page is over its download budget" >&2
  exit 1
fi
echo "build-web: the page is in $WEB/page; scripts/serve-web.sh serves it"
