#!/usr/bin/env bash
# Sound check: the bot plays a career for SECONDS (default 300) in a window (under Xvfb when
# there is no display) while SDL's disk driver records everything the game sends to the sound
# card. Prints the share of silent seconds (RMS below -50 dBFS) on the home screen and in the
# arena, the peak level, and how many sounds of each family started (from the run's report).
# The career meets every sound on every run: the cash-reward programme is on (its lucky spin
# every third level), the bot spends both skills, presses an upgrade it cannot afford once, and
# lapses once a minute into the arena (a defeat, and the video that revives).
# Fails when a target is missed: silent seconds in play at most 5 %, peak at most -1 dBFS, every
# family of the arena and the screens heard at least once, and a sound for each defeat, revive,
# purchase and skill charge the run had.
#   bench/sound.sh [build dir, default build] [seconds, default 300]
set -euo pipefail
build="${1:-build}"
seconds="${2:-300}"
source "$(dirname "${BASH_SOURCE[0]}")/display.sh"
raw="$work/out.raw"
echo '{"cashReward": true}' >"$work/host.json"
# The mixer opens 44.1 kHz, 16-bit stereo; the disk driver writes it as it is, in real time.
if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" "$build/orbstrike" --autoplay --seed 1 \
    --autoplay-lapse 60 --host-settings "$work/host.json" \
    --window 360x640 --frames $((seconds * 60)) --data-dir "$work/data" \
    --report "$work/report.json" >"$work/log.txt" 2>&1; then
  echo "the run failed:"; tail -5 "$work/log.txt"; exit 1
fi
[ -s "$raw" ] || { echo "nothing was recorded (no disk audio driver?)"; exit 1; }
sox -t raw -r 44100 -e signed -b 16 -c 2 "$raw" -n spectrogram -x 1600 -y 300 \
  -o "$work/spectrogram.png" 2>/dev/null || true
[ -n "${SOUND_SPECTROGRAM:-}" ] && cp "$work/spectrogram.png" "$SOUND_SPECTROGRAM"
python3 -W ignore::DeprecationWarning - "$raw" "$work/report.json" <<'PY'
import audioop, json, math, sys
raw, report_path = sys.argv[1:]
rate, frame = 44100, 4
data = open(raw, "rb").read()
report = json.load(open(report_path))
db = lambda v: 20 * math.log10(v / 32768) if v > 0 else -120.0
seconds = len(data) // (rate * frame)
# Which scene each second of the recording belongs to ("Loading", "menu" home, "main" arena).
marks = [(f / rate, s) for f, s in report.get("frame", {}).get("audioScenes", [])]
def scene_at(t):
    current = "?"
    for start, scene in marks:
        if start <= t: current = scene
    return current
totals, silent = {}, {}
for i in range(seconds):
    chunk = data[i * rate * frame:(i + 1) * rate * frame]
    scene = scene_at(i + 0.5) if marks else "all"
    where = {"main": "arena", "menu": "home"}.get(scene, scene)
    totals[where] = totals.get(where, 0) + 1
    if db(audioop.rms(chunk, 2)) < -50: silent[where] = silent.get(where, 0) + 1
peak = db(audioop.max(data, 2))
print(f"recorded {seconds} s")
failed = []
for where in sorted(totals):
    share = 100 * silent.get(where, 0) / totals[where]
    print(f"  {where:<8} {totals[where]:5d} s, silent {silent.get(where, 0):5d} s ({share:5.1f} %)")
played = sum(totals.get(w, 0) for w in ("arena", "home", "all"))
quiet = sum(silent.get(w, 0) for w in ("arena", "home", "all"))
share = 100 * quiet / played if played else 100
print(f"silent seconds in play: {share:.1f} % (target <= 5 %)")
if share > 5: failed.append("silent seconds")
print(f"peak: {peak:.2f} dBFS (target <= -1)")
if peak > -1: failed.append("peak")
sounds = report.get("sounds", {})
# Every family of the arena and the screens, each with the report's count of its event where
# the report has one (a sound for each of those events).
families = {"music": None, "music_home": None, "shot": None, "hit": None, "pop": None,
            "explode": None, "coin": None, "warning": None, "freeze": None, "scatter": None,
            "dialog_open": None, "dialog_close": None, "level_pass": None, "click": None,
            "defeat": "defeats", "revive": "revives", "purchase": "upgradesBought",
            "cant_afford": None, "spin_tick": None, "spin_stop": None}
print("sounds started:")
missing = []
for f, event in families.items():
    count = sounds.get(f, 0)
    events = report.get(event, 0) if event else 0
    note = f"({event}: {events})" if event else ""
    print(f"  {f:<13} {count:7d} {note}")
    if count == 0 or count < events: missing.append(f)
skills = sounds.get("freeze", 0) + sounds.get("scatter", 0)
print(f"  skill charges spent {report.get('skillChargesSpent', 0)}, skill sounds {skills}")
if report.get("skillChargesSpent", 0) > skills: missing.append("freeze/scatter")
if missing:
    print("never heard (or fewer than their events): " + ", ".join(missing))
    failed.append("families")
print("PASS" if not failed else "FAIL: " + ", ".join(failed))
sys.exit(1 if failed else 0)
PY
