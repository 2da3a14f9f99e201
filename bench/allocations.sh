#!/usr/bin/env bash
# Heap allocations of whole headless runs, counted by a preloaded counter (bench/alloc_count.c:
# every malloc, calloc, realloc and aligned allocation of the process): the busy arena's start-up
# (its first 10 frames) and its steady play, and an autoplay career (start-up screens, home,
# arena, dialogs), per frame after its first 600. Each figure is the difference of a short and a
# long run, so the start-up drops out. --json FILE writes them as JSON too.
#   bench/allocations.sh [--frames N] [--json FILE] [BUILD ...]    (default: build)
set -euo pipefail
frames=36000
json=""
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
[ ${#builds[@]} -eq 0 ] && builds=(build)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC "$(dirname "$0")/alloc_count.c" -o "$work/alloc_count.so" -ldl
count() {  # binary frames flags...: allocations of one run
  local bin="$1" n="$2"
  shift 2
  rm -rf "$work/data"
  ORB_ALLOC_COUNT_FILE="$work/count.txt" LD_PRELOAD="$work/alloc_count.so" \
    "$bin" --headless --data-dir "$work/data" --seed 1 --frames "$n" "$@" >/dev/null 2>&1
  cat "$work/count.txt"
}
rows=()
for b in "${builds[@]}"; do
  bin="$b"
  [ -f "$bin" ] || bin="$b/orbstrike"
  busyStart=$(count "$bin" 10 --scenario busy)
  busyShort=$(count "$bin" 600 --scenario busy)
  busyLong=$(count "$bin" "$frames" --scenario busy)
  careerShort=$(count "$bin" 600 --autoplay)
  careerLong=$(count "$bin" "$frames" --autoplay)
  rows+=("$b $busyStart $busyShort $busyLong $careerShort $careerLong")
done
exec python3 - "$frames" "$json" "${rows[@]}" <<'PY'
import json, sys
frames, out = int(sys.argv[1]), sys.argv[2]
result = []
print(f"{'build':<40} {'busy-start':>11} {'busy/frame':>11} {'career/frame':>13}")
for row in sys.argv[3:]:
    build, start, short, long_, cshort, clong = row.split()
    busy = (int(long_) - int(short)) / (frames - 600)
    career = (int(clong) - int(cshort)) / (frames - 600)
    print(f"{build:<40} {int(start):>11} {busy:>11.3f} {career:>13.3f}")
    result.append({"build": build, "busyStartAllocations": int(start),
                   "busyPerFrame": round(busy, 4), "careerPerFrame": round(career, 4)})
print(f"(busy start: the first 10 frames; per frame: frames 600 to {frames})")
if out:
    json.dump({"frames": frames, "builds": result}, open(out, "w"), indent=2)
PY
