#!/usr/bin/env python3
"""Writes CHANGELOG.md as a Debian changelog (the package's changelog.gz).

    debian-changelog.py CHANGELOG.md PACKAGE VERSION "NAME <ADDRESS>" OUT

Each "## VERSION (YYYY-MM-DD)" section becomes an entry and each "- " item a "  * " line,
wrapped at 78 columns. The newest section must be VERSION, so the package never names a
release it is not.
"""
import datetime
import re
import sys
import textwrap


def sections(text):
    current = None
    for line in text.splitlines():
        head = re.match(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)\s*$", line)
        if head:
            current = {"version": head.group(1), "date": head.group(2), "items": []}
            yield current
        elif current is not None and line.startswith("- "):
            current["items"].append(line[2:].strip())
        elif current is not None and line.startswith("  ") and current["items"]:
            current["items"][-1] += " " + line.strip()


def main():
    source, package, version, maintainer, out = sys.argv[1:6]
    with open(source, encoding="utf-8") as f:
        entries = list(sections(f.read()))
    if not entries or entries[0]["version"] != version:
        newest = entries[0]["version"] if entries else "none"
        sys.exit(f"{source}: the newest release is {newest}, the build is {version}")
    lines = []
    for e in entries:
        day = datetime.datetime.strptime(e["date"], "%Y-%m-%d").replace(
            hour=12, tzinfo=datetime.timezone.utc)
        lines.append(f"{package} ({e['version']}) unstable; urgency=medium")
        lines.append("")
        for item in e["items"]:
            lines.extend(textwrap.wrap(item, 78, initial_indent="  * ",
                                       subsequent_indent="    "))
        lines.append("")
        lines.append(f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}")
        lines.append("")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
