#!/usr/bin/env bash
# The headless busy arena, CPU per simulated second, at several ball counts, for one or more
# builds run in interleaved rounds (A B, B A, A B, ...) so that the load of a shared machine falls
# on each alike. Prints the median of the rounds per build and ball count and the change against
# the first build; --json FILE writes the same as JSON.
#   bench/arena.sh [--rounds N] [--frames N] [--balls "40 80 160"] [--json FILE] [BUILD ...]
# A BUILD is a build folder (or the orbstrike binary itself); default: build.
set -euo pipefail
rounds=5
frames=18000
balls="40 80 160"
json=""
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --balls) balls="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
[ ${#builds[@]} -eq 0 ] && builds=(build)
exec python3 - "$rounds" "$frames" "$balls" "$json" "${builds[@]}" <<'PY'
import json, os, statistics, subprocess, sys, tempfile

rounds, frames, balls, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3].split(), sys.argv[4]
builds = sys.argv[5:]
binaries = [b if os.path.isfile(b) else os.path.join(b, "orbstrike") for b in builds]

def run(binary, n):
    """CPU ms per simulated second (headless: 1/60 s a frame) and peak RSS (MB) of one run."""
    with tempfile.TemporaryDirectory() as data:
        args = [binary, "--headless", "--data-dir", data, "--scenario", "busy", "--seed", "1",
                "--frames", str(frames)]
        if n != "40":
            args += ["--balls", n]
        child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        if status != 0:
            sys.exit(f"{binary} --balls {n}: the run failed ({status})")
        cpu = usage.ru_utime + usage.ru_stime
        return 1000 * cpu / (frames / 60), usage.ru_maxrss / 1024

figures = {}
for n in balls:
    samples = [[] for _ in binaries]
    for r in range(rounds):
        order = list(range(len(binaries)))
        if r % 2:
            order.reverse()
        for i in order:
            samples[i].append(run(binaries[i], n))
    figures[n] = samples

print(f"busy arena, {frames} frames, median of {rounds} interleaved rounds")
print(f"{'balls':>5} {'build':<40} {'cpu-ms/s':>9} {'min':>8} {'max':>8} {'peak-MB':>8} {'change':>7}")
summary = {"frames": frames, "rounds": rounds, "builds": builds, "balls": {}}
for n, samples in figures.items():
    rows = []
    for build, s in zip(builds, samples):
        cpu = [c for c, _ in s]
        rows.append({"build": build, "cpuMsPerSimulatedSecond": round(statistics.median(cpu), 3),
                     "min": round(min(cpu), 3), "max": round(max(cpu), 3),
                     "peakMb": round(max(m for _, m in s), 1)})
    base = rows[0]["cpuMsPerSimulatedSecond"]
    for row in rows:
        change = 100 * (row["cpuMsPerSimulatedSecond"] / base - 1)
        row["changePercent"] = round(change, 1)
        print(f"{n:>5} {row['build']:<40} {row['cpuMsPerSimulatedSecond']:9.3f} {row['min']:8.3f} "
              f"{row['max']:8.3f} {row['peakMb']:8.1f} {change:+6.1f}%")
    summary["balls"][n] = rows
if out:
    with open(out, "w") as f:
        json.dump(summary, f, indent=2)
PY
