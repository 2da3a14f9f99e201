#!/usr/bin/env bash
# Compares two screenshot tours (scripts/tour.sh) picture by picture and prints, for each one
# that differs, how many pixels differ and by how much at most (0-255 per channel).
#   scripts/tour-diff.sh BEFORE_DIR AFTER_DIR [LEVELS]
# Exits 1 when a picture is missing from one side, differs in size, or differs by more than
# LEVELS (default 4: antialiasing) anywhere.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_DIR AFTER_DIR [LEVELS]" >&2; exit 2; }
exec /usr/bin/python3 - "$1" "$2" "${3:-4}" <<'PY'
import pathlib, sys
from PIL import Image, ImageChops

before, after, levels = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), int(sys.argv[3])
names = sorted({p.relative_to(before) for p in before.rglob("*.png")} |
               {p.relative_to(after) for p in after.rglob("*.png")})
bad = same = 0
for name in names:
    a, b = before / name, after / name
    if not a.exists() or not b.exists():
        print(f"{name}: only in {'after' if not a.exists() else 'before'}")
        bad += 1
        continue
    ia, ib = Image.open(a).convert("RGBA"), Image.open(b).convert("RGBA")
    if ia.size != ib.size:
        print(f"{name}: size {ia.size} against {ib.size}")
        bad += 1
        continue
    diff = ImageChops.difference(ia, ib)
    worst = max(high for _, high in diff.getextrema())
    if worst == 0:
        same += 1
        continue
    # Pixels that differ at all, and the box they lie in.
    mask = diff.convert("L").point(lambda v: 255 if v else 0)
    count = sum(1 for v in mask.getdata() if v)
    print(f"{name}: {count} pixels differ, at most by {worst}, within {diff.getbbox()}")
    if worst > levels:
        bad += 1
print(f"tour-diff: {len(names)} pictures, {same} identical, {bad} beyond {levels} levels")
sys.exit(1 if bad else 0)
PY
