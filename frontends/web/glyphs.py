#!/usr/bin/env python3
"""The characters the game can show, for the web page's font subset: printable ASCII, and every
other character that its sources write, as such or as a \\u escape.

usage: glyphs.py OUT_FILE SOURCE_DIR...
"""
import os
import re
import sys

ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def main():
    out, folders = sys.argv[1], sys.argv[2:]
    points = set(range(0x20, 0x7F))
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if not name.endswith((".cpp", ".h", ".json")):
                    continue
                with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                points.update(ord(ch) for ch in text if ord(ch) > 0x7F and ch != "\ufffd")
                for short, long in ESCAPE.findall(text):
                    points.add(int(short or long, 16))
    lines = "".join("U+%04X\n" % p for p in sorted(points))
    if not os.path.exists(out) or open(out).read() != lines:
        with open(out, "w") as f:
            f.write(lines)


if __name__ == "__main__":
    main()
