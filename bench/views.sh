#!/usr/bin/env bash
# Every screen of the screenshot tour on SDL's software renderer, fullscreen on a virtual screen
# (1920x1080 unless --size): the home screen, the busy arena and each view and dialog held open
# (bench/window.sh --view), one run each. Prints per screen the process CPU a frame (start-up
# included) and the main thread's median, and the worst screen against 8 ms. With --before
# BUILD each screen runs on that build first, then on BUILD.
#   bench/views.sh [--size WxH] [--frames N] [--before BUILD] [--json FILE] [BUILD] [screen ...]
# A screen is "home", "arena" or a view's name (LotteryDialog, CannonShop...).
set -uo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
size=1920x1080
frames=900
before=""
json=""
while [[ "${1:-}" =~ ^--(size|frames|before|json)$ ]]; do
  case "$1" in
    --size) size="$2" ;;
    --frames) frames="$2" ;;
    --before) before="$2" ;;
    --json) json="$2" ;;
  esac
  shift 2
done
build="${1:-build}"
shift || true
screens=("$@")
[ ${#screens[@]} -eq 0 ] && screens=(home arena SplashView BackGroundDialog BackgroundShop
  CannonDialog CannonShop ChapterStartDialog DieDialog FeedBackLetter FeedBackView GalleryDialog
  HelpView LotteryDialog NatualRewardDialog NormalDialog PauseDialog RateView RewardDialog
  SettingView WaitingView)
builds=("$build")
[ -n "$before" ] && builds=("$before" "$build")
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
for screen in "${screens[@]}"; do
  case "$screen" in
    home) what=(--scene menu) ;;
    arena) what=() ;;
    *) what=(--view "$screen") ;;
  esac
  for b in "${builds[@]}"; do
    line=$("$here/window.sh" --size "$size" --frames "$frames" "${what[@]}" "$b" software |
      awk '$1 == "software" { print $2, $9 }')
    echo "$screen $b ${line:-failed failed}" >>"$rows"
  done
done
/usr/bin/python3 - "$rows" "$size" "$json" "${builds[@]}" <<'PY'
import json, sys
rows_path, size, json_path, *builds = sys.argv[1:]
table = {}
for line in open(rows_path):
    screen, build, cpu, proc = line.split()
    table.setdefault(screen, {})[build] = None if proc == "failed" else {
        "mainThreadMedianMs": float(cpu), "processCpuMs": float(proc)}
head = "".join(f" {b[-18:]:>18}" for b in builds)
print(f"software renderer, {size} fullscreen: process CPU ms a frame (main thread median)")
print(f"{'screen':<20}{head}")
worst = None
for screen, per in table.items():
    cells = ""
    for b in builds:
        r = per.get(b)
        cells += f" {'failed':>18}" if not r else \
            f" {r['processCpuMs']:>8.2f} ({r['mainThreadMedianMs']:>6.2f})"
    print(f"{screen:<20}{cells}")
    now = per.get(builds[-1])
    if now and (worst is None or now["processCpuMs"] > worst[1]):
        worst = (screen, now["processCpuMs"])
if worst:
    print(f"worst: {worst[0]} {worst[1]:.2f} ms ({'met' if worst[1] <= 8 else 'NOT MET'}: <= 8 ms)")
if json_path:
    json.dump({"size": size, "builds": builds, "screens": table,
               "worst": {"screen": worst[0], "processCpuMs": worst[1]} if worst else None},
              open(json_path, "w"), indent=2)
PY
