#!/usr/bin/env bash
# Builds everything (installing what it needs) and runs every test.
# ORB_BUILD_DIR and ORB_CMAKE_ARGS pick another build (the sanitizer build in CI);
# ORB_TEST_JOBS caps the parallel tests (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
BUILD="${ORB_BUILD_DIR:-build}"
# shellcheck disable=SC2086
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ORB_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$BUILD" --output-on-failure -j"${ORB_TEST_JOBS:-$(nproc)}"
