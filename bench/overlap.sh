#!/usr/bin/env bash
# Ball numbers drawn over each other: ten simulated minutes (36,000 frames) of a whole autoplay
# session and of the busy arena, headless on the virtual clock, with the game's --overlap-check.
# Prints, per run, the frames looked at, the frames in which two whole numbers (under no ball drawn
# after them, opaque) overlap, and the whole numbers seen; exits 1 when any frame had an overlap.
#   bench/overlap.sh [--frames N] [--seed N] [--json FILE] [BUILD]
set -euo pipefail
frames=36000
seed=1
json=""
build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) build="$1"; shift ;;
  esac
done
binary="$build"
[ -f "$binary" ] || binary="$build/orbstrike"
exec python3 - "$binary" "$frames" "$seed" "$json" <<'PY'
import json, os, subprocess, sys, tempfile

binary, frames, seed, out = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
runs = {}
for name, flags in [("autoplay", ["--autoplay"]), ("busy", ["--scenario", "busy"])]:
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(data, "report.json")
        args = [binary, "--headless", *flags, "--seed", seed, "--frames", frames,
                "--overlap-check", "--data-dir", os.path.join(data, "d"), "--report", report]
        done = subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              text=True)
        if done.returncode != 0:
            sys.exit(f"{name}: the run failed ({done.returncode})\n{done.stderr[-2000:]}")
        figures = json.load(open(report))["numberOverlaps"]
        runs[name] = figures
        for line in done.stderr.splitlines():
            if "drawn over each other" in line:
                print(f"  {name}: {line.strip()}")

print(f"ball numbers drawn over each other, {frames} frames, seed {seed}")
print(f"{'run':<9} {'frames':>7} {'overlap':>8} {'first':>7} {'numbers':>9}")
for name, f in runs.items():
    print(f"{name:<9} {f['framesChecked']:>7} {f['framesWithOverlap']:>8} "
          f"{f['firstOverlapFrame']:>7} {f['wholeNumbersSeen']:>9}")
if out:
    json.dump({"frames": int(frames), "seed": int(seed), "runs": runs}, open(out, "w"), indent=2)
sys.exit(1 if any(f["framesWithOverlap"] for f in runs.values()) else 0)
PY
