#!/usr/bin/env bash
# Soak: the bot plays for MINUTES under AddressSanitizer and UndefinedBehaviorSanitizer. The
# resident memory is sampled every 30 s; the soak fails on any sanitizer report, a run that does
# not end cleanly, or memory that grows by more than GROWTH_MB once the first minutes are over.
# Usage: bench/soak.sh MINUTES [build dir, default build-soak] [seed, default 1]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:?usage: bench/soak.sh MINUTES [build dir] [seed]}"
build="${2:-build-soak}"
seed="${3:-1}"
growth_mb="${GROWTH_MB:-8}"
interval="${SOAK_INTERVAL:-30}"
if [ ! -x "$build/orbstrike" ]; then
  scripts/setup-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORB_SANITIZE=ON \
    -DORB_TESTS=OFF -DORB_BENCH=OFF >/dev/null
  cmake --build "$build" --target orbstrike orb_resources
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/stderr.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  "$build/orbstrike" --headless --autoplay --seed "$seed" --data-dir "$work/data" \
  --report "$work/report.json" 2>"$log" >/dev/null &
pid=$!
samples=()
end=$((SECONDS + minutes * 60))
echo "minute  anonymous RSS MB (heap and stacks: what a leak grows)"
while [ "$SECONDS" -lt "$end" ] && kill -0 "$pid" 2>/dev/null; do
  sleep "$interval"
  rss=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] || break
  samples+=("$rss")
  awk -v n="${#samples[@]}" -v i="$interval" -v r="$rss" 'BEGIN {printf "%6.1f  %6.1f\n", n * i / 60, r / 1024}'
done
alive=0
kill -TERM "$pid" 2>/dev/null && alive=1
status=0
wait "$pid" || status=$?
failed=0
if [ "$alive" -eq 0 ]; then echo "FAIL: the game ended before the soak did (exit $status)"; failed=1; fi
if [ "$status" -ne 0 ]; then echo "FAIL: exit code $status after SIGTERM"; failed=1; fi
if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log"; then
  echo "FAIL: sanitizer report:"; grep -E -A12 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log" | head -40
  failed=1
fi
# Growth is measured from the sample after the warm-up (a fifth of the soak, at least a minute).
count=${#samples[@]}
if [ "$count" -ge 3 ]; then
  warm=$(( count / 5 )); min_warm=$(( (60 + interval - 1) / interval )); [ "$warm" -lt "$min_warm" ] && warm=$min_warm
  [ "$warm" -ge "$count" ] && warm=$((count - 1))
  base=${samples[$warm]}; peak=$base
  for s in "${samples[@]:$warm}"; do [ "$s" -gt "$peak" ] && peak=$s; done
  grown=$(( (peak - base) / 1024 ))
  echo "RSS after warm-up $((base / 1024)) MB, peak later $((peak / 1024)) MB: grew $grown MB (limit $growth_mb)"
  if [ "$grown" -gt "$growth_mb" ]; then echo "FAIL: memory grows"; failed=1; fi
fi
[ -f "$work/report.json" ] && python3 -c "
import json; r = json.load(open('$work/report.json'))
print('simulated %.0f min in %s frames: level %s, defeats %s, revives %s, bullets %s, coins %s' % (
    r['simulatedSeconds'] / 60, r['frames'], r['level'], r['defeats'], r['revives'],
    r['bulletsFired'], r['coinsCollected']))"
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "soak clean: $minutes min, $count samples"
