#!/usr/bin/env python3
"""The web page's fonts: each font the UI draws with, cut down to the characters the game can
show that no font before it in the list has, so that a fallback ships only what it stands in
for. The list is read from the renderer's own (frontends/gl/FontFiles.h), in its order.

usage: subset_fonts.py GLYPHS_FILE FONT_FILES_HEADER ASSETS_DIR OUT_ASSETS_DIR
"""
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONT_FILE = re.compile(r'"(fonts/[^"]+\.(?:ttf|otf))"')


def font_files(header):
    with open(header, encoding="utf-8") as f:
        names = FONT_FILE.findall(f.read())
    if not names:
        sys.exit("subset_fonts.py: no font files named in " + header)
    return names


def wanted(glyphs_file):
    with open(glyphs_file) as f:
        return [int(line.strip()[2:], 16) for line in f if line.startswith("U+")]


def main():
    glyphs_file, header, assets, out = sys.argv[1:5]
    left = set(wanted(glyphs_file))
    for name in font_files(header):
        font = TTFont(os.path.join(assets, name))
        mine = left & set(font.getBestCmap())
        left -= mine
        options = subset.Options()
        # Kerning stays: the desktop sets its lines with it, and the page must set them alike.
        options.layout_features = ["kern"]
        options.hinting = False
        options.desubroutinize = True
        options.drop_tables += ["FFTM"]  # a font editor's time stamps, which nothing reads
        # The stand-in for what no font has is the first font's question mark.
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(mine | {ord("?")}))
        subsetter.subset(font)
        target = os.path.join(out, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        font.save(target)
    if left:
        print("subset_fonts.py: no font draws " + " ".join("U+%04X" % p for p in sorted(left)), file=sys.stderr)


if __name__ == "__main__":
    main()
