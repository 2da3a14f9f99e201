#!/usr/bin/env python3
"""Prints every character beyond ASCII that the game's data and code may show, once each: the
text of the JSON files (tables, scenes, templates) and the string literals of the sources. The
web build cuts its fonts down to these (and Latin)."""
import json
import pathlib
import re
import sys

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main(folders):
    seen = set()
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if not path.is_file():
                continue
            try:
                text = path.read_text(encoding="utf-8")
            except (UnicodeDecodeError, OSError):
                continue
            if path.suffix == ".json":
                try:
                    pieces = strings(json.loads(text))
                except ValueError:
                    pieces = [text]
            elif path.suffix in (".cpp", ".h"):
                pieces = (m.group(1) for m in LITERAL.finditer(text))
            else:
                continue
            for piece in pieces:
                seen.update(c for c in piece if ord(c) > 0x7E)
    sys.stdout.write("".join(sorted(seen)) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
