#!/usr/bin/env python3
"""Re-writes the PNG files under a folder with the strongest lossless compression Pillow has
(the same pixels, in the same mode): the web edition downloads them, and PNG hardly shrinks
in gzip. Prints the bytes saved.
usage: web_png_squeeze.py FOLDER"""
import os
import sys

from PIL import Image


def main():
    before = after = 0
    for root, _, files in os.walk(sys.argv[1]):
        for name in files:
            if not name.endswith(".png"):
                continue
            path = os.path.join(root, name)
            size = os.path.getsize(path)
            with Image.open(path) as image:
                image.load()
                info = {k: v for k, v in image.info.items() if k == "transparency"}
                image.save(path + ".tmp", "PNG", optimize=True, **info)
            squeezed = os.path.getsize(path + ".tmp")
            if squeezed < size:
                os.replace(path + ".tmp", path)
            else:
                os.remove(path + ".tmp")
                squeezed = size
            before += size
            after += squeezed
    print("web_png_squeeze: %d bytes of PNG to %d" % (before, after))


if __name__ == "__main__":
    main()
