#!/usr/bin/env bash
# Every benchmark in one go, with a JSON summary of their figures and of the targets they check,
# so a change can be compared before and after in one run on one machine.
#   bench/all.sh [--before BUILD] [--quick] [--out DIR] [BUILD]
# BUILD (default: build) is the build measured; --before names a build to compare it with (the
# headless arena and the instruction shares run both, interleaved). --quick runs fewer rounds
# and frames. The summary goes to DIR/summary.json (default: bench-results), each benchmark's
# own output beside it.
set -uo pipefail
cd "$(dirname "$0")/.."
before=""
quick=0
out="bench-results"
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --before) before="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --out) out="$2"; shift 2 ;;
    *) build="$1"; shift ;;
  esac
done
build="${build:-build}"
mkdir -p "$out"
rounds=5 frames=18000 cgframes=6000
[ "$quick" = 1 ] && rounds=3 frames=6000 cgframes=1800
builds=("$build")
[ -n "$before" ] && builds=("$before" "$build")

run() {  # name command...: runs one benchmark, its output to $out/name.txt and the screen
  local name="$1"
  shift
  echo "== $name: $*"
  local start=$SECONDS
  "$@" >"$out/$name.txt" 2>&1
  local code=$?
  cat "$out/$name.txt"
  echo "$code $((SECONDS - start))" >"$out/$name.status"
}

run arena bench/arena.sh --rounds "$rounds" --frames "$frames" --json "$out/arena.json" "${builds[@]}"
if command -v valgrind >/dev/null; then
  run shares bench/shares.sh --frames "$cgframes" --json "$out/shares.json" "${builds[@]}"
fi
run allocations bench/allocations.sh --json "$out/allocations.json" "${builds[@]}"
run pacing bench/pacing.sh "$build" --json "$out/pacing.json"
run window bench/window.sh "$build" auto opengl software
run window-large bench/window.sh --size 1920x1080 "$build" software
views_frames=900
[ "$quick" = 1 ] && views_frames=400
run views bench/views.sh --frames "$views_frames" --json "$out/views.json" \
  ${before:+--before "$before"} "$build"
run floor bench/window-floor.sh
run overlap bench/overlap.sh --json "$out/overlap.json" "$build"
run startup bench/startup.sh --json "$out/startup.json" "$build"

python3 - "$out" "$build" "$before" <<'PY'
import json, os, re, sys

out, build, before = sys.argv[1:4]
summary = {"build": build, "before": before or None, "benchmarks": {}, "targets": []}

def text(name):
    path = os.path.join(out, name + ".txt")
    return open(path).read() if os.path.exists(path) else ""

def load(name):
    path = os.path.join(out, name + ".json")
    try:
        return json.load(open(path))
    except (OSError, ValueError):
        return None

for name in ["arena", "shares", "allocations", "pacing", "window", "window-large", "views",
             "floor", "overlap", "startup"]:
    status = os.path.join(out, name + ".status")
    if os.path.exists(status):
        code, seconds = open(status).read().split()
        summary["benchmarks"][name] = {"exitCode": int(code), "seconds": int(seconds),
                                       "figures": load(name) or text(name).splitlines()}

def target(what, met, figure, floor=None):
    summary["targets"].append({"target": what, "met": met, "figure": figure, "floor": floor})

arena = load("arena")
if arena and before:
    for balls, rows in arena["balls"].items():
        change = rows[-1]["changePercent"]
        target(f"headless busy arena, {balls} balls: CPU per simulated second >= 25% below",
               change <= -25, f"{change:+.1f}% ({rows[0]['cpuMsPerSimulatedSecond']} -> "
               f"{rows[-1]['cpuMsPerSimulatedSecond']} ms)")
shares = load("shares")
if shares:
    fade = shares["builds"][-1]["sharesPercent"].get("score fade", 0)
    target("score fade below 2% of the run", fade < 2, f"{fade:.2f}%")
allocations = load("allocations")
if allocations:
    rows = allocations["builds"]
    now = rows[-1]
    target("allocations: <= 0.5 a frame in an autoplay career", now["careerPerFrame"] <= 0.5,
           f"{now['careerPerFrame']} a frame")
    target("allocations: 0 a frame in steady busy play", now["busyPerFrame"] == 0,
           f"{now['busyPerFrame']} a frame")
    if len(rows) > 1:
        was = rows[0]["busyStartAllocations"]
        target("allocations: the busy scenario's start-up halved",
               now["busyStartAllocations"] * 2 <= was, f"{was} -> {now['busyStartAllocations']}")
overlap = load("overlap")
if overlap:
    runs = overlap["runs"]
    target("ball numbers: no frame with two whole numbers drawn over each other",
           all(r["framesWithOverlap"] == 0 for r in runs.values()),
           ", ".join(f"{k} {r['framesWithOverlap']} of {r['framesChecked']}"
                     for k, r in runs.items()))
pacing = load("pacing")
if pacing and "intervalMs" in pacing:
    i = pacing["intervalMs"]
    target("pacing: median 16.67 +- 0.1 ms, stdev <= 0.5 ms",
           abs(i["median"] - 16.67) <= 0.1 and i["stdev"] <= 0.5,
           f"median {i['median']} ms, stdev {i['stdev']} ms, p99 {i['p99']} ms, "
           f"{i['over20ms']} over 20 ms")

def window_rows(name):
    rows = {}
    for line in text(name).splitlines():
        parts = line.split()
        if len(parts) == 11 and re.match(r"^[\d.]+$", parts[1]):
            rows[parts[0]] = {"cpuMedian": float(parts[1]), "drawMedian": float(parts[4]),
                              "procCpu": float(parts[8]), "peakMb": float(parts[9]),
                              "textureMb": float(parts[10])}
    return rows

window = window_rows("window")
for name, row in window.items():
    if "software" in name:
        target(f"software path 720x1280 ({name}): <= 6 ms process CPU a frame",
               row["procCpu"] <= 6, f"{row['procCpu']} ms")
large = window_rows("window-large")
for name, row in large.items():
    target(f"software path 1920x1080 ({name}): <= 8 ms process CPU a frame",
           row["procCpu"] <= 8, f"{row['procCpu']} ms")
views = load("views")
if views and views.get("worst"):
    worst = views["worst"]
    target(f"software path {views['size']}: every screen of the tour <= 8 ms process CPU a frame",
           worst["processCpuMs"] <= 8, f"worst {worst['screen']} {worst['processCpuMs']} ms")
floor = {}
for line in text("floor").splitlines():
    parts = line.split()
    if len(parts) == 6 and parts[0] == "opengl":
        floor[(parts[1], parts[2])] = {"cpuMedian": float(parts[3]), "peakMb": float(parts[5])}
gl = window.get("opengl")
sprites = floor.get(("150", "copies"))
bare = floor.get(("0", "copies"))
if gl and sprites and bare:
    ratio = gl["cpuMedian"] / sprites["cpuMedian"] if sprites["cpuMedian"] else 0
    # What blocks it where the GL is a software one: the frame's work outside drawing (its
    # median CPU less its drawing's) and a window that draws the 150 sprites over an opaque
    # picture as large as itself, the least an arena frame draws.
    least = floor.get(("150", "backdrop"))
    blocked = ""
    if least and sprites["cpuMedian"]:
        game = max(gl["cpuMedian"] - gl["drawMedian"], 0)
        low = least["cpuMedian"] + game
        blocked = (f"; the least arena frame: backdrop and 150 sprites {least['cpuMedian']} ms"
                   f" + the frame's work outside drawing {game:.3f} ms = {low:.3f} ms ="
                   f" {low / sprites['cpuMedian']:.2f}x")
    target("GL: main-thread CPU <= 1.3x the 150-sprite floor", ratio <= 1.3,
           f"{gl['cpuMedian']} ms = {ratio:.2f}x",
           f"{sprites['cpuMedian']} ms (same run){blocked}")
    mem = gl["peakMb"] / bare["peakMb"] if bare["peakMb"] else 0
    # The driver keeps a copy of every texture in the process: the bare window plus those
    # copies is the least the game can take on it.
    least = bare["peakMb"] + gl["textureMb"]
    target("GL: peak RSS <= 1.3x the bare window", mem <= 1.3,
           f"{gl['peakMb']} MB = {mem:.2f}x",
           f"{bare['peakMb']} MB (same run); with the game's {gl['textureMb']} MB of textures "
           f"{least:.1f} MB = {least / bare['peakMb']:.2f}x")

startup = load("startup")
for mode, limit in [("software", 100), ("opengl", 150)]:
    row = (startup or {}).get(mode)
    if not row or row.get("splashPresentMs") is None:
        continue
    splash = row["splashPresentMs"]
    target(f"start-up ({mode}): the splash shown <= {limit} ms", splash <= limit,
           f"{splash} ms (the first picture shown)",
           f"a bare SDL window's first picture {row['bareWindowMs']} ms (same run)")

with open(os.path.join(out, "summary.json"), "w") as f:
    json.dump(summary, f, indent=2)
print("\n== targets")
for t in summary["targets"]:
    floor = f"  (floor: {t['floor']})" if t["floor"] else ""
    print(f"{'met    ' if t['met'] else 'NOT MET'}  {t['target']}: {t['figure']}{floor}")
print(f"summary: {os.path.join(out, 'summary.json')}")
PY
