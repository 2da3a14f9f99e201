#!/usr/bin/env bash
# Frame pacing of the window: the busy arena for 1,800 frames in a 720x1280 window (under the
# display in $DISPLAY or a virtual one), and the intervals between the starts of its frames:
# frames a second, median, standard deviation, p99, max and how many took over 20 ms. The first
# second (start-up) is left out. --json FILE writes them as JSON too.
#   bench/pacing.sh [build dir] [--renderer NAME] [--json FILE]
set -euo pipefail
build="build"
renderer=()
json=""
while [ $# -gt 0 ]; do
  case "$1" in
    --renderer) renderer=(--renderer "$2"); shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) build="$1"; shift ;;
  esac
done
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
SDL_AUDIODRIVER=dummy "$build/orbstrike" --scenario busy --window 720x1280 --frames 1860 \
  --data-dir "$work/data" --report "$work/report.json" "${renderer[@]}" >"$work/log.txt" 2>&1 || {
  echo "pacing: the run failed"; tail -3 "$work/log.txt"; exit 1; }
python3 - "$work/report.json" "$json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
i = report["frame"].get("intervalMs")
if not i:
    sys.exit("pacing: this build's report has no frame intervals")
print(f"renderer {report['frame']['renderer']}, {i['count']} intervals after the first second")
print(f"fps {i['fps']:.2f}  median {i['median']:.3f} ms  stdev {i['stdev']:.3f} ms  "
      f"p99 {i['p99']:.3f} ms  max {i['max']:.2f} ms  over 20 ms: {i['over20ms']}")
if sys.argv[2]:
    json.dump({"renderer": report["frame"]["renderer"], "intervalMs": i}, open(sys.argv[2], "w"),
              indent=2)
PY
