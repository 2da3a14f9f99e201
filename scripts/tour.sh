#!/usr/bin/env bash
# The screenshot tour: runs the game headless in several ways at once and writes a picture of
# every screen and dialog it meets into one folder, with frame-by-frame strips of an explosion
# and a coin pickup. Look at them before every change a player sees.
#
#   scripts/tour.sh [DIR]      (default: build/tour; ORB_BUILD_DIR picks another build)
#
# DIR/<run>/NNN_<what>.png in the order taken, DIR/<run>/strip_*.png, and DIR/index.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${ORB_BUILD_DIR:-build}"
OUT="${1:-$BUILD/tour}"
GAME="$BUILD/orbstrike"
if [[ ! -x "$GAME" ]]; then
    cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" --target orbstrike
fi
rm -rf "$OUT"
mkdir -p "$OUT/shots"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
printf '{"cashReward": true}\n' >"$WORK/cash.json"
printf '{"banner": true, "fullAdEveryLevels": 1}\n' >"$WORK/host.json"
printf '450 down 0.9 0.108\n455 up\n' >"$WORK/gear.txt"
printf '1345 down 0.694 0.633\n1350 up\n' >"$WORK/send.txt"
printf '300 down 0.118 0.508\n305 up\n420 down 0.896 0.203\n425 up\n' >"$WORK/panel.txt"

# name | flags. Each run has a fresh save folder, so every run starts as a first start does.
RUNS=(
    "session|--autoplay --seed 3 --frames 12000"
    "views|--scene screens --frames 5000 --host-settings $WORK/host.json"
    "busy|--scenario busy --seed 3 --frames 1900"
    "cash|--autoplay --seed 3 --frames 2400 --host-settings $WORK/cash.json"
    "gallery|--scene gallery --frames 600"
    "firststart|--frames 1500"
    "home|--scene menu --frames 700"
)
# name | frame | flags: one picture of a moment no run above reaches by itself.
SHOTS=(
    "home_settings|500|--scene menu --replay $WORK/gear.txt"
    "home_cannon_panel|600|--scene menu --replay $WORK/panel.txt"
    "feedback_thanks|1480|--scene screens --replay $WORK/send.txt"
    "letterbox_wide|400|--scene menu --window 1280x720"
    "home_dusk|300|--scenario dusk --scene menu"
    "arena_dusk|121|--scenario dusk"
)

pids=()
for run in "${RUNS[@]}"; do
    name="${run%%|*}"
    read -r -a flags <<<"${run#*|}"
    "$GAME" --headless --data-dir "$WORK/$name" --tour "$OUT/$name" "${flags[@]}" \
        >"$OUT/$name.log" 2>&1 &
    pids+=("$!")
done
for shot in "${SHOTS[@]}"; do
    IFS='|' read -r name frame rest <<<"$shot"
    read -r -a flags <<<"$rest"
    "$GAME" --headless --data-dir "$WORK/$name" --frames "$((frame + 1))" \
        --screenshot "$OUT/shots/$name.png" --at-frame "$frame" "${flags[@]}" \
        >"$OUT/$name.log" 2>&1 &
    pids+=("$!")
    RUNS+=("$name|")
done
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "tour: the run ${RUNS[$i]%%|*} failed (see $OUT/${RUNS[$i]%%|*}.log)" >&2
        failed=1
    fi
done
rm -rf "$OUT"/*/frames
(cd "$OUT" && find . -name '*.png' | sort) >"$OUT/index.txt"
echo "tour: $(wc -l <"$OUT/index.txt") pictures in $OUT (list: $OUT/index.txt)"
exit "$failed"
