#!/usr/bin/env python3
"""The web page's sounds: the audio configuration names each clip's Ogg Vorbis file, the site
carries those files beside the page (fetched after the first frame, not packed), and a clip
with no such file (an effect the game never plays, kept for the tests) is left out.

Clips encoded alike share the same three Vorbis header packets, some 3 KB that outweigh a
short click: those clips travel as one pack that holds the header pages once, and the page
puts each file back together (PACKS_JSON, packed with the assets, says where each one lies).

usage: web_sounds.py SOUNDS_DIR AUDIO_JSON_IN AUDIO_JSON_OUT SITE_SOUNDS_DIR PACKS_JSON
"""
import json
import os
import shutil
import struct
import sys

PACK = "effects.pack"


def crc32_ogg(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def pages(data):
    """The Ogg pages of a file as (bytes, ends of the packets finished on the page)."""
    at, out = 0, []
    while at < len(data):
        if data[at:at + 4] != b"OggS" or at + 27 > len(data):
            raise ValueError("not an Ogg page at byte %d" % at)
        count = data[at + 26]
        lacing = data[at + 27:at + 27 + count]
        end = at + 27 + count + sum(lacing)
        out.append((data[at:end], sum(1 for size in lacing if size < 255)))
        at = end
    return out


def split_headers(data):
    """The pages that carry the three header packets, and the audio pages after them."""
    found, all_pages = 0, pages(data)
    for index, (_, finished) in enumerate(all_pages):
        found += finished
        if found >= 3:
            return [p for p, _ in all_pages[:index + 1]], [p for p, _ in all_pages[index + 1:]]
    raise ValueError("no complete Vorbis headers")


def with_serial(page, serial):
    """The page moved to another logical stream, its checksum made again."""
    page = bytearray(page)
    page[14:18] = struct.pack("<I", serial)
    page[22:26] = b"\0\0\0\0"
    page[22:26] = struct.pack("<I", crc32_ogg(page))
    return bytes(page)


def headers_key(header_pages):
    # The packets matter, not the pages' serial numbers or checksums.
    return b"".join(p[:14] + p[18:22] + p[26:] for p in header_pages)


def pack(sounds, names, site_sounds):
    """Packs the clips whose headers the most clips share; returns the index and the packed."""
    split = {name: split_headers(open(os.path.join(sounds, name), "rb").read()) for name in names}
    groups = {}
    for name in names:
        groups.setdefault(headers_key(split[name][0]), []).append(name)
    shared = max(groups.values(), key=len, default=[])
    if len(shared) < 2:
        return {}, set()
    header = b"".join(split[shared[0]][0])
    serial = struct.unpack("<I", header[14:18])[0]
    body, index = bytearray(header), {}
    for name in shared:
        audio = b"".join(with_serial(p, serial) for p in split[name][1])
        index["sounds/" + name] = {"pack": "sounds/" + PACK, "header": [0, len(header)], "audio": [len(body), len(audio)]}
        body += audio
    with open(os.path.join(site_sounds, PACK), "wb") as out:
        out.write(body)
    return index, set(shared)


def main():
    sounds, config_in, config_out, site_sounds, packs_json = sys.argv[1:6]
    with open(config_in) as f:
        config = json.load(f)
    os.makedirs(site_sounds, exist_ok=True)
    shipped, left_out = set(), []
    for key, clips in config.items():
        if not key.startswith("_clipsArray_"):
            continue
        kept = []
        for clip in clips:
            stem = os.path.splitext(os.path.basename(clip))[0]
            if os.path.exists(os.path.join(sounds, stem + ".ogg")):
                kept.append("sounds/" + stem + ".ogg")
                shipped.add(stem + ".ogg")
            else:
                left_out.append(clip)
        config[key] = kept
    index, packed = pack(sounds, sorted(shipped), site_sounds)
    on_site = (shipped - packed) | ({PACK} if packed else set())
    for name in sorted(os.listdir(site_sounds)):
        if name not in on_site:
            os.remove(os.path.join(site_sounds, name))
    for name in sorted(shipped - packed):
        shutil.copyfile(os.path.join(sounds, name), os.path.join(site_sounds, name))
    with open(config_out, "w") as out:
        json.dump(config, out, indent=2)
        out.write("\n")
    os.makedirs(os.path.dirname(packs_json), exist_ok=True)
    with open(packs_json, "w") as out:
        json.dump(index, out, indent=1, sort_keys=True)
        out.write("\n")
    if left_out:
        print("web_sounds: not on the page (no .ogg): " + ", ".join(left_out))


if __name__ == "__main__":
    main()
