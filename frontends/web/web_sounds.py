#!/usr/bin/env python3
"""The web page's sounds: the audio configuration names each clip's Ogg Vorbis file, the site
carries those files beside the page (fetched after the first frame, not packed), and a clip
with no such file (an effect the game never plays, kept for the tests) is left out.

usage: web_sounds.py SOUNDS_DIR AUDIO_JSON_IN AUDIO_JSON_OUT SITE_SOUNDS_DIR
"""
import json
import os
import shutil
import sys


def main():
    sounds, config_in, config_out, site_sounds = sys.argv[1:5]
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
    for name in sorted(os.listdir(site_sounds)):
        if name not in shipped:
            os.remove(os.path.join(site_sounds, name))
    for name in sorted(shipped):
        shutil.copyfile(os.path.join(sounds, name), os.path.join(site_sounds, name))
    with open(config_out, "w") as out:
        json.dump(config, out, indent=2)
        out.write("\n")
    if left_out:
        print("web_sounds: not on the page (no .ogg): " + ", ".join(left_out))


if __name__ == "__main__":
    main()
