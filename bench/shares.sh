#!/usr/bin/env bash
# Where the headless busy arena's time goes: runs it under callgrind for each build and prints
# the share of the main thread's instructions (inclusive) of each part of the frame, side by
# side. The mixer's thread is left out: it runs at the sound device's pace, so under callgrind
# its count follows how long the run took, not what it did.
#   bench/shares.sh [--frames N] [--balls N] [--json FILE] [BUILD ...]    (default: build)
# A BUILD is a build folder (or the orbstrike binary itself).
set -euo pipefail
frames=6000
balls=40
json=""
builds=()
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames="$2"; shift 2 ;;
    --balls) balls="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    *) builds+=("$1"); shift ;;
  esac
done
[ ${#builds[@]} -eq 0 ] && builds=(build)
command -v valgrind >/dev/null || { echo "shares.sh: valgrind is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for b in "${builds[@]}"; do
  bin="$b"
  [ -f "$bin" ] || bin="$b/orbstrike"
  extra=()
  [ "$balls" != 40 ] && extra=(--balls "$balls")
  # The builds run at once: callgrind counts instructions, which load does not change.
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$work/$n.out" "$bin" --headless \
    --data-dir "$work/data$n" --scenario busy --seed 1 --frames "$frames" "${extra[@]}" \
    >"$work/$n.log" 2>&1 &
  n=$((n + 1))
done
wait
for i in $(seq 0 $((n - 1))); do
  # Thread 1 is the main thread.
  callgrind_annotate --inclusive=yes --threshold=100 "$work/$i.out-01" >"$work/$i.txt" 2>/dev/null
done
exec python3 - "$work" "$frames" "$balls" "$json" "${builds[@]}" <<'PY'
import json, re, sys

work, frames, balls, out = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
builds = sys.argv[5:]
# part -> patterns of the functions it is (inclusive counts; the first that is found counts).
parts = [
    ("physics step", [r"PhysicsSystem::Impl::Step\(float\)"]),
    ("contact finder", [r"ContactFinder::Find\("]),
    ("finder key sort", [r"ContactFinder::SortKeys\(", r"__introsort_loop<__gnu_cxx::__normal_iterator<unsigned long\*"]),
    ("body sync and integration (PreStep)", [r"PhysicsSystem::Impl::PreStep\("]),
    ("body sync (PostStep)", [r"PhysicsSystem::Impl::PostStep\("]),
    ("contact delivery", [r"ContactEvents::Deliver\(\)"]),
    ("bot look-ahead", [r"AutoplayBot::Choose\("]),
    ("score fade", [r"HudFade::Update\(\)"]),
    ("volleys", [r"Player::Volley\(\)"]),
    ("pool prewarm", [r"ObjectPool::Prewarm\("]),
]

def read(path):
    text = open(path).read()
    total = int(re.search(r"^([\d,]+) \(100\.0%\)\s+PROGRAM TOTALS", text, re.M).group(1).replace(",", ""))
    lines = re.findall(r"^\s*([\d,]+) \(\s*[\d.]+%\)\s+(.*)$", text, re.M)
    shares = {}
    for name, patterns in parts:
        for pattern in patterns:
            hits = [int(n.replace(",", "")) for n, f in lines if re.search(pattern, f)]
            if hits:
                shares[name] = 100 * max(hits) / total
                break
    return total, shares

results = [read(f"{work}/{i}.txt") for i in range(len(builds))]
print(f"busy arena, {balls} balls, {frames} frames under callgrind: % of the main thread's instructions")
print(f"{'part':<38}" + "".join(f"{b[-24:]:>26}" for b in builds))
print(f"{'instructions (millions)':<38}" + "".join(f"{t / 1e6:>26.1f}" for t, _ in results))
for name, _ in parts:
    print(f"{name:<38}" + "".join(f"{s.get(name, 0):>25.1f}%" for _, s in results))
if out:
    with open(out, "w") as f:
        json.dump({"frames": int(frames), "balls": int(balls),
                   "builds": [{"build": b, "instructions": t,
                               "sharesPercent": {k: round(v, 2) for k, v in s.items()}}
                              for b, (t, s) in zip(builds, results)]}, f, indent=2)
PY
