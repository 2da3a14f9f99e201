#!/usr/bin/env bash
# Start-up: ms from the start of the process to its first pictures shown in a 720x1280 window
# (the first is the splash: the start scene's empty frame is not shown), per render driver, and
# to the end of the first frame headless; medians of N runs (default 5), each with a fresh save
# folder (a first start, which writes the store), and the floor: a bare SDL window's first
# picture (bench/window_floor.c) on the same driver. Under the display in $DISPLAY or a virtual
# one.
#   bench/startup.sh [--runs N] [--json FILE] [BUILD] [driver ...]   (drivers: software opengl)
set -euo pipefail
runs=5
json=""
build=""
drivers=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) if [ -z "$build" ]; then build="$1"; else drivers+=("$1"); fi; shift ;;
  esac
done
build="${build:-build}"
[ ${#drivers[@]} -eq 0 ] && drivers=(software opengl)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/display.sh"
cc -O2 "$here/window_floor.c" -o "$work/window_floor" $(pkg-config --cflags --libs sdl2)
for mode in headless "${drivers[@]}"; do
  for i in $(seq "$runs"); do
    out="$work/$mode-$i"
    if [ "$mode" = headless ]; then
      flags=(--headless)
    else
      flags=(--window 720x1280 --renderer "$mode")
    fi
    SDL_AUDIODRIVER=dummy "$build/orbstrike" "${flags[@]}" --frames 5 --data-dir "$out.data" \
      --report "$out.json" >"$out.log" 2>&1 || { echo "startup: the $mode run failed"; \
      tail -3 "$out.log"; exit 1; }
    [ "$mode" != headless ] && "$work/window_floor" 0 "$mode" first >"$out.floor"
  done
done
python3 - "$work" "$runs" "$json" headless "${drivers[@]}" <<'PY'
import json, statistics, sys
work, runs, out, modes = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
summary = {}
print(f"{'mode':<10} {'first-frame':>12} {'splash':>12} {'2nd-present':>12} "
      f"{'bare-window':>12}  (ms, median of {runs})")
for mode in modes:
    reports = [json.load(open(f"{work}/{mode}-{i}.json"))["frame"]["startup"]
               for i in range(1, runs + 1)]
    frame = statistics.median(r["firstFrameMs"] for r in reports)
    presents = [r.get("presentsMs", []) for r in reports]
    first = statistics.median(p[0] for p in presents) if all(presents) else None
    second = statistics.median(p[1] for p in presents) if all(len(p) > 1 for p in presents) else None
    floor = None
    if mode != "headless":
        floor = statistics.median(float(open(f"{work}/{mode}-{i}.floor").read())
                                  for i in range(1, runs + 1))
    cell = lambda v: f"{v:12.1f}" if v is not None else f"{'-':>12}"
    print(f"{mode:<10} {frame:12.1f} {cell(first)} {cell(second)} {cell(floor)}")
    summary[mode] = {"firstFrameMs": frame, "splashPresentMs": first, "nextPresentMs": second,
                     "bareWindowMs": floor}
if out:
    json.dump(summary, open(out, "w"), indent=2)
PY
