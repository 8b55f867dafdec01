#!/usr/bin/env python3
"""Lays out the web page around the built program: the manifest, the icons (drawn here, from
the game's own colours) and the service worker, whose cache is named after the build's files.

usage: make_site.py SOURCE_DIR SITE_DIR
"""
import gzip
import hashlib
import json
import os
import struct
import sys
import zlib

BACKGROUND = (0x2B, 0x42, 0x70)
BOARD = (0x3A, 0x3F, 0x6B)
# Blocks as the board shows them: red 1, orange, green, teal, and the gold 10.
BLOCKS = [((0xE8, 0x3F, 0x45), (0.10, 0.52, 0.42, 0.84)),
          ((0xFF, 0x8A, 0x1E), (0.52, 0.52, 0.90, 0.84)),
          ((0x94, 0xE0, 0x3A), (0.10, 0.16, 0.42, 0.48)),
          ((0xFF, 0xC5, 0x30), (0.52, 0.10, 0.90, 0.48))]
SIZES = (180, 192, 512)


def rounded_box(x, y, box, radius):
    """Signed distance from (x, y) to a rounded rectangle (x0, y0, x1, y1); negative inside."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius
    dx, dy = max(abs(x - cx) - hx, 0.0), max(abs(y - cy) - hy, 0.0)
    inside = min(max(abs(x - cx) - hx, abs(y - cy) - hy), 0.0)
    return (dx * dx + dy * dy) ** 0.5 + inside - radius


def shade(colour, amount):
    return tuple(min(255, max(0, int(c + (255 - c) * amount if amount > 0 else c * (1 + amount)))) for c in colour)


def colour_at(u, v, maskable):
    """The icon's colour at (u, v) in [0, 1]^2, top-left origin."""
    if not maskable and rounded_box(u, v, (0, 0, 1, 1), 0.22) > 0:
        return None
    colour = BACKGROUND
    # A maskable icon keeps its picture inside the middle 80 %.
    scale, offset = (0.64, 0.18) if maskable else (0.8, 0.1)
    bu, bv = (u - offset) / scale, (v - offset) / scale
    if rounded_box(bu, bv, (0.0, 0.02, 1.0, 1.0), 0.12) < 0:
        colour = BOARD
    for block, box in BLOCKS:
        x0, y0, x1, y1 = box
        side = (x0, y0 + 0.05, x1, y1)
        top = (x0, y0, x1, y1 - 0.07)
        if rounded_box(bu, bv, side, 0.08) < 0:
            colour = shade(block, -0.28)
        if rounded_box(bu, bv, top, 0.08) < 0:
            colour = block
            # The jelly's shine along the top edge.
            if rounded_box(bu, bv, (x0 + 0.06, y0 + 0.04, x1 - 0.06, y0 + 0.09), 0.025) < 0:
                colour = shade(block, 0.55)
    return colour


def icon_png(size, maskable=False):
    samples = 2
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size, maskable)
                    if c is not None:
                        total[0] += c[0]; total[1] += c[1]; total[2] += c[2]; total[3] += 255
            n = samples * samples
            alpha = total[3] // n
            if alpha:
                cover = total[3] / 255
                row += bytes((int(total[0] / cover), int(total[1] / cover), int(total[2] / cover), alpha))
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    # The picture has a few dozen colours, edges included: as a palette it is a byte a pixel
    # instead of four, and a third smaller once compressed. Exact either way.
    palette = {}
    indexed = []
    for row in rows:
        line = bytearray([0])
        for x in range(1, len(row), 4):
            line.append(palette.setdefault(row[x:x + 4], len(palette)) & 0xFF)
        indexed.append(bytes(line))
    if len(palette) > 256:
        header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
                + chunk(b"IEND", b""))
    colours = sorted(palette, key=palette.get)
    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"PLTE", b"".join(c[:3] for c in colours)) + chunk(b"tRNS", bytes(c[3] for c in colours))
            + chunk(b"IDAT", zlib.compress(b"".join(indexed), 9)) + chunk(b"IEND", b""))


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    with open(path, "wb") as out:
        out.write(data)


def precompress(site, names):
    """Brotli and gzip copies beside each file, for a host that serves them as they are."""
    try:
        import brotli
    except ImportError:
        brotli = None
    for name in names:
        path = os.path.join(site, name)
        with open(path, "rb") as f:
            data = f.read()
        stamp = path + ".sha"
        digest = hashlib.sha256(data).hexdigest()
        if os.path.exists(stamp) and open(stamp).read() == digest:
            # The file was written again with the same bytes: the stamp stays newer than it, so
            # the server keeps serving the copies made before.
            os.utime(stamp)
            continue
        write_if_changed(path + ".gz", gzip.compress(data, 9, mtime=0))
        if brotli is not None:
            write_if_changed(path + ".br", brotli.compress(data, quality=11))
        with open(stamp, "w") as out:
            out.write(digest)


def main():
    source, site = sys.argv[1], sys.argv[2]
    icons = os.path.join(site, "icons")
    os.makedirs(icons, exist_ok=True)
    stamp = os.path.join(icons, ".drawn-by")
    me = hashlib.sha256(open(__file__, "rb").read()).hexdigest()
    if not os.path.exists(stamp) or open(stamp).read() != me:
        for size in SIZES:
            write_if_changed(os.path.join(icons, "icon-%d.png" % size), icon_png(size))
        write_if_changed(os.path.join(icons, "icon-maskable-512.png"), icon_png(512, maskable=True))
        with open(stamp, "w") as out:
            out.write(me)

    manifest = {
        "name": "Wobbly Ten",
        "short_name": "Wobbly Ten",
        "description": "Merge equal jelly blocks up to a golden ten.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#2b4270",
        "theme_color": "#2b4270",
        "icons": [{"src": "icons/icon-%d.png" % s, "sizes": "%dx%d" % (s, s), "type": "image/png"} for s in SIZES[1:]]
        + [{"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
    }
    write_if_changed(os.path.join(site, "manifest.webmanifest"), (json.dumps(manifest, indent=2) + "\n").encode())

    # Everything a visit fetches, so that the next one can play with no network.
    files = ["./", "index.html", "index.js", "index.wasm", "index.data", "manifest.webmanifest"]
    files += ["icons/" + name for name in sorted(os.listdir(icons)) if name.endswith(".png")]
    # The sounds come after the first frame, and offline too.
    sounds = os.path.join(site, "sounds")
    if os.path.isdir(sounds):
        files += ["sounds/" + name for name in sorted(os.listdir(sounds)) if name.endswith((".ogg", ".pack"))]
    # A language's script font is fetched only when that language is chosen, and the worker
    # keeps it then: a visit in another language never downloads it.
    fonts = os.path.join(site, "fonts")
    later = ["fonts/" + name for name in sorted(os.listdir(fonts)) if name.endswith(".otf")] if os.path.isdir(fonts) else []
    digest = hashlib.sha256()
    for name in files[1:] + later:
        with open(os.path.join(site, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(source, "sw.js")) as template:
        worker = template.read()
    worker = worker.replace("__CACHE_NAME__", "wobbly-ten-" + digest.hexdigest()[:16])
    worker = worker.replace("__FILES__", json.dumps(files))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())
    precompress(site, files[1:] + ["sw.js"] + later)


if __name__ == "__main__":
    main()
