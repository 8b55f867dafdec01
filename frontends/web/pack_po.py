#!/usr/bin/env python3
"""The language tables as the page packs them: what the game's reader takes from a table,
without the notes for translators (a third of each file) or obsolete entries.

Flag lines (#,) stay, since a fuzzy entry must still read as English; the blank lines
between entries go, since each msgctxt or msgid begins an entry of its own.

usage: pack_po.py OUT_DIR TABLE.po...
"""
import os
import sys


def packed(text):
    lines = []
    for line in text.splitlines():
        stripped = line.strip()
        if not stripped:
            continue
        if stripped.startswith("#") and not stripped.startswith("#,"):
            continue
        lines.append(line)
    return "\n".join(lines) + "\n"


def main(out_dir, tables):
    os.makedirs(out_dir, exist_ok=True)
    for table in tables:
        with open(table, encoding="utf-8") as source:
            text = source.read()
        with open(os.path.join(out_dir, os.path.basename(table)), "w", encoding="utf-8", newline="\n") as out:
            out.write(packed(text))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
