#!/usr/bin/env python3
"""The shaders as the page packs them: without their comments and indents, which the GPU's
compiler never needed and which were a third of their download.

The #version line stays first, as GLSL ES requires; no shader continues a line with a
backslash or keeps a comment marker inside anything but a comment.

usage: pack_shaders.py SOURCE_DIR OUT_DIR
"""
import os
import re
import sys


def packed(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    lines = (re.sub(r"//.*", "", line).strip() for line in text.splitlines())
    return "\n".join(line for line in lines if line) + "\n"


def main(source_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name in sorted(os.listdir(source_dir)):
        with open(os.path.join(source_dir, name), encoding="utf-8") as source:
            text = source.read()
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(packed(text))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
