#!/usr/bin/env bash
# Plays MINUTES of headless autoplay in two launches on one fresh data folder, with the
# analytics file rotated at ROTATE KiB, and checks the stream as a pipeline would: every line
# of the file and its rotated ones valid under design/analytics.schema.json (python3-jsonschema),
# one install, one session a launch, no (install, seq) twice and seq growing line by line;
# then loads it with scripts/analytics-to-sqlite.sh and runs design/analytics-level-funnel.sql.
#   scripts/analytics-check.sh [build dir] [minutes, default 60] [rotate KiB, default 4096]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
MINUTES="${2:-60}"
ROTATE="${3:-4096}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
echo "{\"analyticsRotateKiB\": $ROTATE}" >"$work/host.json"
frames=$(( MINUTES * 3600 / 2 ))
for launch in 1 2; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$BUILD/orbstrike" --headless --autoplay \
    --seed "$launch" --frames "$frames" --data-dir "$data" --host-settings "$work/host.json" \
    2>"$work/stderr-$launch.txt" ||
    { cat "$work/stderr-$launch.txt" >&2; echo "analytics-check: launch $launch failed" >&2; exit 1; }
done
python3 - design/analytics.schema.json "$data" <<'PY'
import json
import os
import sys

import jsonschema

schema_path, data = sys.argv[1:3]
with open(schema_path, encoding="utf-8") as f:
    validator = jsonschema.Draft202012Validator(json.load(f))
names = [n for n in ["analytics.jsonl.3", "analytics.jsonl.2", "analytics.jsonl.1",
                     "analytics.jsonl"] if os.path.exists(os.path.join(data, n))]
problems, seen, installs, sessions, last = [], set(), set(), [], -1
lines = 0
for name in names:
    with open(os.path.join(data, name), encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            lines += 1
            where = f"{name}:{number}"
            try:
                event = json.loads(text)
            except ValueError as e:
                problems.append(f"{where}: not JSON ({e})")
                continue
            for error in validator.iter_errors(event):
                problems.append(f"{where}: {error.message}")
            if not isinstance(event, dict) or not isinstance(event.get("seq"), int):
                continue
            key = (event.get("install"), event["seq"])
            if key in seen:
                problems.append(f"{where}: (install, seq) {key} seen before")
            seen.add(key)
            if event["seq"] <= last:
                problems.append(f"{where}: seq {event['seq']} after {last}")
            last = event["seq"]
            installs.add(event.get("install"))
            if not sessions or sessions[-1] != event.get("session"):
                sessions.append(event.get("session"))
if lines == 0:
    problems.append("no analytics lines at all")
first = None
if names:
    with open(os.path.join(data, names[0]), encoding="utf-8") as f:
        first = json.loads(f.readline()).get("seq")
if names and first != 0:
    problems.append(f"the oldest kept line has seq {first}: lines were rotated away unchecked "
                    "(give a larger rotation size)")
if len(installs) != 1:
    problems.append(f"{len(installs)} install ids, expected 1")
if len(sessions) != 2 or sessions[0] == sessions[1]:
    problems.append(f"sessions in the order of the lines: {sessions}, expected two")
for p in problems[:20]:
    print("analytics-check:", p, file=sys.stderr)
print(f"analytics-check: {lines} lines in {len(names)} files, {len(seen)} distinct "
      f"(install, seq), {len(sessions)} sessions, {len(problems)} problems")
sys.exit(1 if problems else 0)
PY
scripts/analytics-to-sqlite.sh "$work/analytics.db" "$data"
python3 - "$work/analytics.db" design/analytics-level-funnel.sql <<'PY'
import sqlite3
import sys

con = sqlite3.connect(sys.argv[1])
rows = con.execute(open(sys.argv[2], encoding="utf-8").read()).fetchall()
events = con.execute("SELECT count(*) FROM events").fetchone()[0]
passes = con.execute("SELECT count(*) FROM events WHERE operation_code = 'bs_level_pass_all'").fetchone()[0]
print(f"analytics-check: the funnel query gives {len(rows)} rows from {events} events")
for row in rows[:5]:
    print("  ", row)
sys.exit(0 if events > 0 and (rows or passes == 0) else 1)
PY
