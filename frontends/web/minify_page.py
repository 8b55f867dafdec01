#!/usr/bin/env python3
"""Shortens the page's script and the page's own inline scripts with terser, in place."""
import os
import re
import subprocess
import sys


def terser(program, text):
    # Top-level names and properties keep their names: the page, the program's script and the
    # tests reach one another through them (Module, its _wobbly_ exports, window.wobbly...).
    done = subprocess.run([program, "--compress", "--mangle"], input=text, capture_output=True, text=True,
                          env=dict(os.environ, NODE_PATH="/usr/share/nodejs"), check=False)
    if done.returncode != 0 or not done.stdout:
        sys.exit("minify_page.py: terser failed: " + done.stderr)
    return done.stdout


def main():
    program, site = sys.argv[1], sys.argv[2]
    script = os.path.join(site, "index.js")
    with open(script, encoding="utf-8") as f:
        text = f.read()
    with open(script, "w", encoding="utf-8") as f:
        f.write(terser(program, text))
    page = os.path.join(site, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    # Only the page's own scripts: the one that loads the program has a src and no body.
    html = re.sub(r"<script>(.*?)</script>", lambda m: "<script>" + terser(program, m.group(1)) + "</script>", html,
                  flags=re.S)
    with open(page, "w", encoding="utf-8") as f:
        f.write(html)


if __name__ == "__main__":
    main()
