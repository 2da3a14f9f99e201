#!/usr/bin/env bash
# Loads the game's analytics files into an SQLite database a data analyst can query.
#   scripts/analytics-to-sqlite.sh DB [DATA_DIR ...]
# DATA_DIR: a data folder (default $XDG_DATA_HOME/orbstrike, or ~/.local/share/orbstrike);
# every analytics.jsonl there and its rotated files .1 to .3 are read. Loading again, or files
# of several players, adds only the lines not yet in DB: a line is known by (install, seq).
# A line that is not an event of the stream (a torn last line, say) is counted and skipped.
# Tables: events (one row a line) and the view event_days (with the UTC day of each event);
# design/analytics.md shows a query.
set -euo pipefail
if [ $# -lt 1 ] || [ "$1" = "-h" ] || [ "$1" = "--help" ]; then
  awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
  exit $(( $# < 1 ? 2 : 0 ))
fi
db="$1"
shift
if [ $# -eq 0 ]; then
  set -- "${XDG_DATA_HOME:-$HOME/.local/share}/orbstrike"
fi
exec python3 - "$db" "$@" <<'PY'
import json
import os
import sqlite3
import sys

db, folders = sys.argv[1], sys.argv[2:]
FIELDS = ["schema", "app", "install", "session", "seq", "t",
          "operationCode", "statisticsObject", "entrance", "tab", "remark"]
con = sqlite3.connect(db)
con.executescript("""
CREATE TABLE IF NOT EXISTS events (
  install TEXT NOT NULL, seq INTEGER NOT NULL, session TEXT NOT NULL,
  t_ms INTEGER NOT NULL, schema INTEGER NOT NULL, app TEXT NOT NULL,
  operation_code TEXT NOT NULL, statistics_object TEXT NOT NULL,
  entrance TEXT NOT NULL, tab TEXT NOT NULL, remark TEXT NOT NULL,
  PRIMARY KEY (install, seq));
CREATE INDEX IF NOT EXISTS events_by_code ON events (operation_code, t_ms);
CREATE INDEX IF NOT EXISTS events_by_session ON events (session, seq);
CREATE VIEW IF NOT EXISTS event_days AS
  SELECT *, date(t_ms / 1000, 'unixepoch') AS day FROM events;
""")
added = skipped = seen = 0
for folder in folders:
    # Oldest first, so a reader sees each install's lines in their order.
    for name in ["analytics.jsonl.3", "analytics.jsonl.2", "analytics.jsonl.1", "analytics.jsonl"]:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                seen += 1
                try:
                    e = json.loads(line)
                    row = [e[k] for k in FIELDS]
                    ok = isinstance(e["seq"], int) and isinstance(e["t"], int)
                except (ValueError, KeyError, TypeError):
                    ok = False
                if not ok:
                    skipped += 1
                    continue
                cur = con.execute(
                    "INSERT OR IGNORE INTO events (schema, app, install, session, seq, t_ms, "
                    "operation_code, statistics_object, entrance, tab, remark) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?)", row)
                added += cur.rowcount
con.commit()
total = con.execute("SELECT count(*) FROM events").fetchone()[0]
print(f"analytics-to-sqlite: {seen} lines read, {added} added, {skipped} skipped; "
      f"{total} events in {db}")
PY
