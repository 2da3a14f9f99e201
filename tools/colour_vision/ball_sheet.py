#!/usr/bin/env python3
"""The four ball pictures plain and with their marks, as seen with normal colour vision and
with the three common deficiencies, stacked in one picture.

    tools/colour_vision/ball_sheet.py BUILD_RESOURCES OUT.png
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from simulate import MATRICES, read_png, simulate, write_png  # noqa: E402

SIZE, GAP = 100, 10
BACKGROUND = (26, 24, 58)


def scaled(path):
    w, h, ch, px = read_png(path)
    return [[tuple(px[y * h // SIZE][(x * w // SIZE) * ch:(x * w // SIZE + 1) * ch]) +
             ((255,) if ch == 3 else ())
             for x in range(SIZE)] for y in range(SIZE)]


def paste(rows, img, ox, oy):
    for y, line in enumerate(img):
        row = rows[oy + y]
        for x, (r, g, b, a) in enumerate(line):
            i = (ox + x) * 3
            for c, v in enumerate((r, g, b)):
                row[i + c] = (v * a + row[i + c] * (255 - a)) // 255


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    res, out = sys.argv[1], sys.argv[2]
    width, height = 4 * (SIZE + GAP) + 30, 2 * (SIZE + GAP) + 30
    sheet = [bytearray(bytes(BACKGROUND) * width) for _ in range(height)]
    for k in range(4):
        ball = scaled(os.path.join(res, "Balls/balls_%d.png" % k))
        mark = scaled(os.path.join(res, "Balls/mark_%d.png" % k))
        x = 20 + k * (SIZE + GAP)
        paste(sheet, ball, x, 15)
        paste(sheet, ball, x, 15 + SIZE + GAP)
        paste(sheet, mark, x, 15 + SIZE + GAP)
    panels = [sheet] + [simulate(sheet, 3, m) for m in MATRICES.values()]
    rows = []
    for panel in panels:
        rows += panel + [bytearray(b"\xff" * (width * 3)) for _ in range(6)]
    write_png(out, width, len(rows), 3, rows)


if __name__ == "__main__":
    main()
