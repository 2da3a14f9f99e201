#!/usr/bin/env bash
# The floor under bench/window.sh: main-thread CPU per frame of a bare SDL window (720x1280)
# that only clears and presents, and that draws 150 sprites of one texture (one copy each, all
# in one geometry call, or one copy each over an opaque picture as large as the window:
# "backdrop", the least an arena frame draws), per render driver, with its peak resident memory.
# Under the display in $DISPLAY or a virtual one (Xvfb).
#   bench/window-floor.sh [driver ...]    (drivers default: opengl software)
set -euo pipefail
cd "$(dirname "$0")/.."
drivers=("$@")
[ ${#drivers[@]} -eq 0 ] && drivers=(opengl software)
source bench/display.sh
cc -O2 bench/window_floor.c -o "$work/window_floor" $(pkg-config --cflags --libs sdl2)
printf "%-10s %7s %-9s %8s %8s %8s\n" driver sprites drawn cpu-med cpu-p99 peak-MB
for driver in "${drivers[@]}"; do
  for run in "0 copies" "150 copies" "150 geometry" "150 backdrop"; do
    read -r sprites drawn <<<"$run"
    line=$(/usr/bin/time -o "$work/time.txt" -f "%M" "$work/window_floor" "$sprites" "$driver" "$drawn")
    printf "%s %8d\n" "$line" "$(($(cat "$work/time.txt") / 1024))"
  done
done
echo "(ms of main-thread CPU per frame; peak-MB: peak resident memory of the bare window)"
