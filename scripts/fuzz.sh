#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s), starting from
# its seed corpus in fuzz/corpus/<target>; new inputs found go to build-fuzz/corpus/<target>.
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed"; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev
fi
# clang 14 cannot combine its function sanitizer with fuzzer instrumentation in coroutine code
# ("Cannot represent a difference across sections"): that one check is left out.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORB_FUZZ=ON -DORB_SANITIZE=ON -DORB_TESTS=OFF -DORB_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fno-sanitize=function" -DCMAKE_C_FLAGS="-fno-sanitize=function" >/dev/null
cmake --build build-fuzz
status=0
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  found="build-fuzz/corpus/$name"
  mkdir -p "$found"
  echo "fuzzing $name"
  code=0
  ASAN_OPTIONS=quarantine_size_mb=16:detect_leaks=0 "build-fuzz/$name" -max_total_time="${1:-60}" \
    -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix="build-fuzz/$name-" \
    "$found" "fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1 || code=$?
  grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Test unit written" "build-fuzz/$name.log" || true
  if [ "$code" -ne 0 ]; then echo "FINDING in $name (see build-fuzz/$name.log)"; status=1; fi
done
exit "$status"
