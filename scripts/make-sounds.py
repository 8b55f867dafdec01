#!/usr/bin/env python3
"""Synthesises the game's short sound effects into assets/sounds/ as 16-bit mono WAV files,
and the ones the game plays also as Ogg Vorbis (with oggenc, from scripts/install-deps), which
is what the web page downloads; and the music, a calm loop of eight seconds, as Ogg Vorbis only
(Music.ogg), which the desktop plays too.

Standard library only besides oggenc, and deterministic: running it again writes the same
bytes, so the files in the repository can always be checked against this script.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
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


def merge_pop(base):
    # A soft, round pop: a sine that drops quickly onto its note, with no click at the start.
    # The game raises its pitch with the merged value, so the note itself stays low.
    def voice(t):
        freq = base * (1.0 + 1.2 * math.exp(-t / 0.012))
        phase = 2.0 * math.pi * (base * t + base * 1.2 * 0.012 * (1.0 - math.exp(-t / 0.012)))
        body = math.sin(phase) + 0.25 * math.sin(2.0 * phase)
        return 0.7 * body * envelope(t, 0.004, 0.05) * (1.0 if freq > 0 else 0.0)
    return voice


def landing_tick(freq):
    # A dry wooden tick: two inharmonic partials that die within a few milliseconds.
    def voice(t):
        s = tone(freq, t) + 0.5 * tone(freq * 2.43, t)
        return 0.55 * s * envelope(t, 0.0008, 0.009)
    return voice


def perfect_chord(t):
    # A major chord built upwards note by note, each note gliding up onto its pitch.
    out = 0.0
    for i, freq in enumerate((523.25, 659.25, 783.99, 1046.5, 1318.5)):
        start = 0.07 * i
        if t >= start:
            u = t - start
            glide = 1.0 - 0.03 * math.exp(-u / 0.03)
            phase = 2.0 * math.pi * freq * glide * u
            out += 0.22 * (math.sin(phase) + 0.35 * math.sin(2.0 * phase)) * envelope(u, 0.01, 0.45)
    return out


def brass(freq, u, hold):
    # A bright, brassy note: odd and even harmonics falling off, a slow swell and vibrato.
    rate = 5.5
    wobble = 0.006 * (1.0 - math.cos(2.0 * math.pi * rate * u)) / (2.0 * math.pi * rate)
    phase = 2.0 * math.pi * freq * (u + wobble)
    s = sum(math.sin(k * phase) / k for k in range(1, 7))
    return s * min(1.0, u / 0.03) * math.exp(-u / hold)


def gold_fanfare(t):
    # Three quick pick-up notes, then a held major chord: the round is won.
    out = 0.0
    for start, freq, hold in ((0.0, 392.0, 0.09), (0.11, 392.0, 0.09), (0.22, 392.0, 0.09)):
        if start <= t < start + 0.1:
            release = min(1.0, (start + 0.1 - t) / 0.015)
            out += 0.32 * brass(freq, t - start, hold) * release
    for freq in (523.25, 659.25, 783.99, 1046.5):
        if t >= 0.34:
            out += 0.2 * brass(freq, t - 0.34, 0.7)
    return out


def round_lost(t):
    # A low, soft fall of two notes: no moves are left.
    out = 0.0
    for start, f0, f1, length in ((0.0, 233.1, 220.0, 0.32), (0.3, 196.0, 164.8, 0.7)):
        if t >= start:
            u = t - start
            glide = f0 + (f1 - f0) * min(1.0, u / length)
            phase = 2.0 * math.pi * glide * u
            s = math.sin(phase) + 0.3 * math.sin(3.0 * phase) + 0.12 * math.sin(5.0 * phase)
            out += 0.4 * s * envelope(u, 0.02, length * 0.6)
    return out


def no_merge(t):
    # A soft, low "uh-uh": two short muted notes, the second a little lower, so that a tap on
    # a lone block is heard without sounding like a mistake.
    out = 0.0
    for start, freq in ((0.0, 311.1), (0.11, 261.6)):
        if t >= start:
            u = t - start
            phase = 2.0 * math.pi * freq * u
            s = math.sin(phase) + 0.2 * math.sin(2.0 * phase)
            out += 0.5 * s * envelope(u, 0.008, 0.045)
    return out


SOUNDS = [
    ("GlassHit", 0.45, glass_hit, False),
    ("GlassPour", 0.6, glass_pour, True),
    ("GlassWinAnim", 0.7, glass_win_anim, False),
    ("GlassFull", 0.6, glass_full, False),
    ("LevelWin", 1.3, level_win, False),
    ("GUI_Click", 0.08, gui_click, False),
    ("GUI_CoinCollect", 0.4, gui_coin_collect, False),
]

# The board's own sounds, each brought to its peak so that none clips and none is louder than
# meant: the low, sustained loss would sound loudest at the same peak, so it peaks lower. One clip each: choosing among several draws from the game's shared random
# generator, and the blocks a board spawns must not depend on whether its sounds are on.
BOARD_SOUNDS = [
    ("MergePop", 0.16, merge_pop(330.0), 0.7),
    ("LandTick", 0.05, landing_tick(1600.0), 0.7),
    ("PerfectChord", 0.95, perfect_chord, 0.7),
    ("GoldFanfare", 1.6, gold_fanfare, 0.7),
    ("RoundLost", 1.1, round_lost, 0.45),
    ("NoMerge", 0.28, no_merge, 0.4),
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


def render_peaked(duration, voice, peak):
    count = int(duration * RATE)
    samples = [voice(n / RATE) * min(1.0, (count - n) / (0.005 * RATE)) for n in range(count)]
    scale = peak / max(abs(x) for x in samples)
    return b"".join(struct.pack("<h", int(round(x * scale * 32767))) for x in samples)


def write(path, frames):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
    print(path)


# The effects the game plays. The others are kept for the tests of the audio manager, which
# play them by number, and stay out of the web page's download.
PLAYED = ("GUI_Click", "LevelWin", "MergePop", "LandTick", "PerfectChord", "GoldFanfare", "RoundLost", "NoMerge")
# Short clips are mostly the codec's headers: a higher quality costs little.
OGG_QUALITY = "2"


def encode(folder, name):
    wav, ogg = os.path.join(folder, name + ".wav"), os.path.join(folder, name + ".ogg")
    # A fixed stream serial keeps the bytes the same from run to run.
    subprocess.run(["oggenc", "-Q", "-q", OGG_QUALITY, "--serial", "1", "-o", ogg, wav], check=True)
    print(ogg)


# The music: four bars at 120 beats a minute, C, A minor, F and G, each a soft pad under a
# plucked arpeggio and a round bass. Eight seconds, looped by the game.
MUSIC_BEAT = 0.5
MUSIC_CHORDS = (
    (261.63, 329.63, 392.00),  # C
    (220.00, 261.63, 329.63),  # A minor
    (174.61, 220.00, 261.63),  # F
    (196.00, 246.94, 293.66),  # G
)
MUSIC_SECONDS = 16 * MUSIC_BEAT
MUSIC_PEAK = 0.5
# A lower quality than the effects': the music is long, soft and plays under them.
MUSIC_QUALITY = "-1"


def music_notes():
    """(start, frequency, level, attack, decay) of every note of one pass of the loop."""
    notes = []
    for bar, chord in enumerate(MUSIC_CHORDS):
        start = bar * 4 * MUSIC_BEAT
        for f in chord:
            notes.append((start, f, 0.16, 0.35, 1.6))
        notes.append((start, chord[0] / 2.0, 0.32, 0.02, 0.9))
        notes.append((start + 2 * MUSIC_BEAT, chord[0] / 2.0, 0.22, 0.02, 0.7))
        # Up and back down the chord an octave above, on the eighths.
        for step, i in enumerate((0, 1, 2, 1, 0, 1, 2, 1)):
            notes.append((start + step * MUSIC_BEAT / 2.0, chord[i] * 2.0, 0.11, 0.004, 0.28))
    return notes


def music_sample(notes, t):
    out = 0.0
    for start, f, level, attack, decay in notes:
        u = t - start
        if u < 0.0 or u > decay * 7.0:
            continue
        # A little second partial keeps the sines from sounding like a test tone.
        out += level * (tone(f, u) + 0.18 * tone(2.0 * f, u)) * envelope(u, attack, decay)
    return out


def render_loop():
    """One pass of the music with the notes' tails folded back onto its start, so that the
    loop's seam is as smooth as any other moment of it."""
    count = int(MUSIC_SECONDS * RATE)
    notes = music_notes()
    tail = int(4.0 * RATE)
    samples = [music_sample(notes, n / RATE) for n in range(count + tail)]
    for n in range(tail):
        samples[n] += samples[count + n]
    samples = samples[:count]
    scale = MUSIC_PEAK / max(abs(x) for x in samples)
    return b"".join(struct.pack("<h", int(round(x * scale * 32767))) for x in samples)


def write_music(folder):
    ogg = os.path.join(folder, "Music.ogg")
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "Music.wav")
        write(wav, render_loop())
        subprocess.run(["oggenc", "-Q", "-q", MUSIC_QUALITY, "--serial", "1", "-o", ogg, wav], check=True)
    print(ogg)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(folder, exist_ok=True)
    for name, duration, voice, needs_noise in SOUNDS:
        write(os.path.join(folder, name + ".wav"), render(duration, voice, needs_noise))
    for name, duration, voice, peak in BOARD_SOUNDS:
        write(os.path.join(folder, name + ".wav"), render_peaked(duration, voice, peak))
    if shutil.which("oggenc") is None:
        sys.exit("make-sounds: oggenc is missing (scripts/install-deps installs vorbis-tools)")
    for name in PLAYED:
        encode(folder, name)
    write_music(folder)


if __name__ == "__main__":
    main()
