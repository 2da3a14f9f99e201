#!/usr/bin/env bash
# Crash safety at length: kills the bot's game N times with SIGKILL (every third time inside a
# torn write to the save) and checks the save after each kill. Prints runs, corrupt stores,
# stores set aside and kills that lost finished progress. Usage: bench/crash.sh [N] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${2:-build}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
ORB_CRASH_KILLS="${1:-200}" "$build/test_reliability" --gtest_filter='CrashTest.*' >"$out" 2>&1 ||
  status=$?
grep -E "crash test:|Failure|Expected|Which is|level .* ->" "$out" || true
[ "$status" -eq 0 ] && echo "crash test passed" || echo "crash test FAILED"
exit "$status"
