#!/usr/bin/env bash
# The web edition's main-thread time per frame at the browser's own pace, on WebGL and on the
# software renderer (bench/web_frames.py), against the 8 ms target, beside the software path's
# floor (bench/web_floor.c: a bare canvas, and 150 sprites). Builds the page first when
# build-web/page is missing.
#   bench/web-frames.sh [--frames N] [--rounds N] [--skip N] [--target MS] [--json FILE]
set -euo pipefail
cd "$(dirname "$0")/.."
WEB="${ORB_WEB_BUILD:-build-web}"
[ -f "$WEB/page/orbstrike.wasm" ] || scripts/build-web.sh
# shellcheck source=scripts/web-env.sh
source scripts/web-env.sh
DEPS="$(scripts/build-web-deps.sh | tail -n1)"
mkdir -p "$WEB/floor"
emcc -O2 bench/web_floor.c -I"$DEPS/include/SDL2" "$DEPS/lib/libSDL2.a" -sENVIRONMENT=web \
  --js-library web/orbstrike-lib.js -o "$WEB/floor/floor.js"
cp bench/web_floor.html "$WEB/floor/"
exec /usr/bin/python3 bench/web_frames.py "$WEB/page" --floor "$WEB/floor" "$@"
