#!/usr/bin/env python3
"""The characters the game can show, for the web page's font subsets: printable ASCII, and every
other character that its sources write, as such or as a \\u escape, and that its language
tables translate to.

usage: glyphs.py [--no-ascii] OUT_FILE SOURCE...
A SOURCE is a folder (its .cpp, .h, .json and .po files are read) or one .po file (its
translations are read). --no-ascii leaves out what the Latin font draws in any case: the subset
of another script's font needs only that script's letters.
"""
import os
import re
import sys

ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
MSGSTR = re.compile(r'^msgstr(?:\[\d+\])? "(.*)"$|^"(.*)"$')


def translations(text):
    """The text of a .po file's msgstr lines and their continuations (the header's too, which is
    plain ASCII)."""
    out, inside = [], False
    for line in text.splitlines():
        if line.startswith("msgstr"):
            inside = True
        elif not line.startswith('"'):
            inside = False
        if inside:
            match = MSGSTR.match(line)
            if match:
                out.append(match.group(1) if match.group(1) is not None else match.group(2))
    return "\n".join(out)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return translations(text) if path.endswith(".po") else text


def main():
    args = sys.argv[1:]
    ascii_too = "--no-ascii" not in args
    args = [a for a in args if a != "--no-ascii"]
    out, sources = args[0], args[1:]
    points = set(range(0x20, 0x7F)) if ascii_too else set()
    paths = []
    for source in sources:
        if os.path.isfile(source):
            paths.append(source)
            continue
        for root, _, names in os.walk(source):
            paths += [os.path.join(root, n) for n in names if n.endswith((".cpp", ".h", ".json", ".po"))]
    for path in sorted(paths):
        text = read(path)
        points.update(ord(ch) for ch in text if ord(ch) > 0x7F and ch != "\ufffd")
        for short, long in ESCAPE.findall(text):
            points.add(int(short or long, 16))
    if not ascii_too:
        points = {p for p in points if p > 0x7F}
    lines = "".join("U+%04X\n" % p for p in sorted(points))
    if not os.path.exists(out) or open(out).read() != lines:
        with open(out, "w") as f:
            f.write(lines)


if __name__ == "__main__":
    main()
