#!/usr/bin/env python3
"""Synthesises the game's short sound effects into assets/sounds/ as 16-bit mono WAV files.

Standard library only, and deterministic: running it again writes the same bytes, so the
files in the repository can always be checked against this script.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def envelope(t, attack, decay):
    """Quick rise, exponential fall: the shape of a struck or plucked sound."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(freq, t):
    return math.sin(2.0 * math.pi * freq * t)


def glass_hit(t):
    # Inharmonic partials ring like a struck glass.
    partials = [(1.0, 1.0), (2.76, 0.5), (5.40, 0.25), (8.93, 0.12)]
    s = sum(a * tone(1400.0 * f, t) * math.exp(-t * (6.0 + 4.0 * f)) for f, a in partials)
    return 0.5 * s * envelope(t, 0.002, 1.0)


def glass_pour(t, noise):
    # Filtered noise with a rising bubble tone, as liquid fills a glass.
    bubble = tone(300.0 + 900.0 * t + 60.0 * math.sin(2.0 * math.pi * 14.0 * t), t)
    return (0.25 * noise + 0.35 * bubble) * min(1.0, t / 0.05) * max(0.0, 1.0 - t / 0.6)


def glass_win_anim(t):
    # A rising shimmer of three quick glass notes.
    out = 0.0
    for i, freq in enumerate((1046.5, 1318.5, 1568.0)):
        start = 0.08 * i
        if t >= start:
            u = t - start
            out += 0.35 * (tone(freq, u) + 0.4 * tone(freq * 2.76, u)) * envelope(u, 0.003, 0.18)
    return out


def glass_full(t):
    # A bright double ding.
    out = 0.45 * tone(1760.0, t) * envelope(t, 0.002, 0.12)
    if t >= 0.1:
        u = t - 0.1
        out += 0.45 * tone(2349.3, u) * envelope(u, 0.002, 0.2)
    return out


def level_win(t):
    # A short major arpeggio ending on a held chord.
    notes = (523.25, 659.25, 783.99, 1046.5)
    out = 0.0
    for i, freq in enumerate(notes):
        start = 0.12 * i
        if t >= start:
            u = t - start
            hold = 0.5 if i == len(notes) - 1 else 0.2
            out += 0.28 * (tone(freq, u) + 0.3 * tone(2.0 * freq, u) + 0.1 * tone(3.0 * freq, u)) * envelope(
                u, 0.01, hold)
    return out


def gui_click(t):
    # A very short, soft tick.
    return 0.6 * tone(2200.0 - 8000.0 * t, t) * envelope(t, 0.001, 0.012)


def gui_coin_collect(t):
    # Two rising square-ish blips, the classic pick-up.
    freq = 987.8 if t < 0.07 else 1318.5
    s = tone(freq, t)
    s = math.copysign(abs(s) ** 0.4, s)
    return 0.3 * s * envelope(t, 0.002, 0.15)


SOUNDS = [
    ("GlassHit", 0.45, glass_hit, False),
    ("GlassPour", 0.6, glass_pour, True),
    ("GlassWinAnim", 0.7, glass_win_anim, False),
    ("GlassFull", 0.6, glass_full, False),
    ("LevelWin", 1.3, level_win, False),
    ("GUI_Click", 0.08, gui_click, False),
    ("GUI_CoinCollect", 0.4, gui_coin_collect, False),
]


def render(duration, voice, needs_noise):
    rng = random.Random(10)
    frames = bytearray()
    count = int(duration * RATE)
    smooth = 0.0
    for n in range(count):
        t = n / RATE
        if needs_noise:
            smooth = 0.8 * smooth + 0.2 * rng.uniform(-1.0, 1.0)
            s = voice(t, smooth)
        else:
            s = voice(t)
        # A few milliseconds of fade at the end keep the last sample from clicking.
        s *= min(1.0, (count - n) / (0.005 * RATE))
        frames += struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000))
    return bytes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, duration, voice, needs_noise in SOUNDS:
        path = os.path.join(folder, name + ".wav")
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(render(duration, voice, needs_noise))
        print(path)


if __name__ == "__main__":
    main()
