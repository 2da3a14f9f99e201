#!/usr/bin/env bash
# Whole-process benchmark: runs the game headless for a number of frames and prints wall and CPU
# time, CPU per simulated second and peak memory. Usage: bench/process.sh [build dir] [game flags]
set -euo pipefail
build="${1:-build}"
shift || true
flags=("$@")
[ ${#flags[@]} -eq 0 ] && flags=(--frames 36000)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report="$data/report.json"
# The figures go to a file of their own: the game's own lines on stderr are dropped.
/usr/bin/time -o "$data/time.txt" -f "%e %U %S %M" "$build/orbstrike" --headless --data-dir "$data" --report "$report" "${flags[@]}" 2>/dev/null >/dev/null
read -r wall user sys rss <"$data/time.txt"
seconds=$(python3 -c "import json;print(json.load(open('$report'))['simulatedSeconds'])")
python3 - "$wall" "$user" "$sys" "$rss" "$seconds" <<'PY'
import sys
wall, user, sys_, rss, sim = map(float, sys.argv[1:])
cpu = user + sys_
print(f"simulated {sim:.1f} s in {wall:.2f} s wall, {cpu:.2f} s CPU")
print(f"CPU per simulated second: {1000 * cpu / sim:.3f} ms")
print(f"peak RSS: {rss / 1024:.1f} MB")
PY
