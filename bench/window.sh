#!/usr/bin/env bash
# Windowed drawing benchmark: the busy arena in a 720x1280 window for 1,800 frames with each
# render driver, under the display in $DISPLAY or a virtual one started for the run (Xvfb).
# Prints, per driver: main-thread CPU per frame (median, p99, max) and its drawing part, draw
# calls and texture switches per frame, whole-process CPU per frame (every thread of the
# driver), and peak resident memory.
#   bench/window.sh [--size WxH] [--frames N] [--scene NAME | --view NAME] [build dir] [driver ...]
#   (drivers default: auto opengl software)
# --size WxH draws fullscreen on a virtual screen of that size instead (1920x1080, say).
# --scene NAME measures that scene as a player leaves it (the home screen: --scene menu) in
# place of the busy arena.
# --frames N: frames a run (default 1800; the process figure includes the ~0.2 s of start-up).
# --view NAME measures one view or dialog (LotteryDialog, RewardDialog, CannonShop...) open
# over the preview scene from its second second on, for the whole run.
set -euo pipefail
size=""
view=""
frames=1800
scene=(--scenario busy)
while [[ "${1:-}" =~ ^--(size|frames|scene|view)$ ]]; do
  case "$1" in
    --size) size="$2" ;;
    --frames) frames="$2" ;;
    --scene) scene=(--scene "$2") ;;
    --view) view="$2" ;;
  esac
  shift 2
done
build="${1:-build}"
shift || true
drivers=("$@")
[ ${#drivers[@]} -eq 0 ] && drivers=(auto opengl software)
window=(--window 720x1280)
if [ -n "$size" ]; then
  window=(--fullscreen)
  export XVFB_SCREEN="${size}x24"
  unset DISPLAY  # a virtual screen of that size
fi
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
if [ -n "$view" ]; then
  grep -rqs "ORB_VIEW($view)" "$(dirname "${BASH_SOURCE[0]}")/../src/game" ||
    { echo "window.sh: no view named $view" >&2; exit 2; }
  # The game's resources as they are, but for a preview scene that opens that one view and
  # keeps it open.
  resources="$work/resources"
  mkdir -p "$resources/scenes"
  for entry in "$(realpath "$build/resources")"/*; do
    [ "$(basename "$entry")" = scenes ] || ln -s "$entry" "$resources/"
  done
  for entry in "$(realpath "$build/resources")"/scenes/*; do ln -s "$entry" "$resources/scenes/"; done
  rm "$resources/scenes/screens.json"
  /usr/bin/python3 - "$build/resources/scenes/screens.json" "$resources/scenes/screens.json" \
      "$view" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    for c in o.get("components", []):
        if c.get("type") == "ScreenPreview":
            c.update(views=[sys.argv[3]], interval=1e6, toast="", hostScreens=False)
json.dump(scene, open(sys.argv[2], "w"))
PY
  scene=(--scene screens --resources "$resources")
fi
printf "%-10s %8s %8s %8s %8s %8s %7s %7s %9s %8s %8s\n" driver cpu-med cpu-p99 cpu-max \
  draw-med draw-p99 draws texsw proc-cpu peak-MB tex-MB
for driver in "${drivers[@]}"; do
  flag=()
  [ "$driver" != auto ] && flag=(--renderer "$driver")
  out="$work/$driver"
  mkdir -p "$out"
  if ! SDL_AUDIODRIVER=dummy /usr/bin/time -o "$out/time.txt" -f "%U %S %M" \
      "$build/orbstrike" "${scene[@]}" "${window[@]}" --frames "$frames" \
      --data-dir "$out/data" --report "$out/report.json" "${flag[@]}" >"$out/log.txt" 2>&1; then
    echo "$driver: the run failed (see below)"; tail -3 "$out/log.txt"; continue
  fi
  read -r user sys rss <"$out/time.txt"
  python3 - "$driver" "$user" "$sys" "$rss" "$out/report.json" "$frames" <<'PY'
import json, sys
driver, user, sys_, rss, path, frames = sys.argv[1:]
f = json.load(open(path))["frame"]
cpu, draw = f["cpuMs"], f["drawCpuMs"]
proc = 1000 * (float(user) + float(sys_)) / int(frames)
name = driver if driver != "auto" else "auto:" + f["renderer"]
print(f"{name:<10} {cpu['median']:8.3f} {cpu['p99']:8.3f} {cpu['max']:8.2f} "
      f"{draw['median']:8.3f} {draw['p99']:8.3f} {f['drawCallsPerFrame']:7.1f} "
      f"{f['textureSwitchesPerFrame']:7.1f} {proc:9.3f} {int(rss) / 1024:8.1f} "
      f"{f.get('textureCopiesPeakMb', 0):8.1f}")
PY
done
echo "(ms of CPU per frame; proc-cpu: whole process, every thread; peak-MB: peak resident memory;"
echo " tex-MB: the most pixels the renderer's copies held at once, which a software OpenGL keeps"
echo " in the process's memory)"
