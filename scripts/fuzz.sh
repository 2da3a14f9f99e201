#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s).
# Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORB_FUZZ=ON -DORB_SANITIZE=ON -DORB_TESTS=OFF -DORB_BENCH=OFF >/dev/null
cmake --build build-fuzz
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  echo "fuzzing $name"
  ASAN_OPTIONS=quarantine_size_mb=16 "build-fuzz/$name" -max_total_time="${1:-60}" -rss_limit_mb=1024
done
