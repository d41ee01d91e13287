#!/usr/bin/env python3
"""Writes the game's short sound effects into Assets/Audio (16-bit mono WAV).

Pure standard library: every sound is synthesised from sines and seeded
noise, so the output is the same on every run.

Usage: python3 Tools/art/make_sounds.py [repo_root]
"""
import math
import os
import random
import struct
import sys
import wave

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "Assets", "Audio")
RATE = 22050
PEAK = 0.36  # keep effects quiet next to music


def blank(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    o = int(at * RATE)
    for i, v in enumerate(src):
        if o + i < len(dst):
            dst[o + i] += v * gain


def tone(freq0, freq1, seconds, decay, shape="sine", attack=0.003):
    """A tone gliding exponentially from freq0 to freq1 with an exponential decay."""
    n = int(seconds * RATE)
    out, ph = [], 0.0
    for i in range(n):
        t = i / RATE
        f = freq0 * (freq1 / freq0) ** (i / max(1, n - 1))
        ph += 2 * math.pi * f / RATE
        v = math.sin(ph)
        if shape == "bell":
            v = 0.7 * v + 0.2 * math.sin(2 * ph) + 0.1 * math.sin(3.01 * ph)
        elif shape == "square":
            v = 0.6 * (1 if math.sin(ph) >= 0 else -1) + 0.4 * v
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(v * env)
    return out


def noise(seconds, decay, cutoff0, cutoff1=None, seed=1, attack=0.002, band=False):
    """Noise through a one-pole low-pass whose cutoff glides; band=True also removes the lows."""
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    cutoff1 = cutoff1 or cutoff0
    out, lp, lp2 = [], 0.0, 0.0
    for i in range(n):
        t = i / RATE
        fc = cutoff0 * (cutoff1 / cutoff0) ** (i / max(1, n - 1))
        a = 1 - math.exp(-2 * math.pi * fc / RATE)
        lp += a * (rnd.uniform(-1, 1) - lp)
        v = lp
        if band:
            b = 1 - math.exp(-2 * math.pi * (fc * 0.35) / RATE)
            lp2 += b * (lp - lp2)
            v = lp - lp2
        env = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(v * env)
    return out


def finish(samples, peak=PEAK, fade=0.006):
    m = max(1e-9, max(abs(v) for v in samples))
    k = peak / m
    n = len(samples)
    f = int(fade * RATE)
    res = []
    for i, v in enumerate(samples):
        g = 1.0
        if i < f:
            g = i / f
        if i > n - f:
            g = (n - i) / f
        res.append(v * k * g)
    return res


def write(name, samples):
    assert len(samples) <= RATE * 0.5, name
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in samples))


def step():
    # a soft wooden pop for each slot the marker passes
    s = blank(0.09)
    mix(s, tone(1100, 520, 0.08, 0.018))
    mix(s, noise(0.02, 0.004, 3000, seed=2), gain=0.25)
    return finish(s, 0.30)


def attack():
    # swoosh of the blade, then the hit
    s = blank(0.42)
    mix(s, noise(0.2, 0.08, 600, 4200, seed=3, attack=0.07, band=True), gain=1.0)
    mix(s, tone(170, 55, 0.22, 0.06), at=0.17, gain=1.2)
    mix(s, noise(0.12, 0.025, 2500, 900, seed=4), at=0.17, gain=0.9)
    return finish(s, 0.40)


def move():
    # three quick footsteps
    s = blank(0.40)
    for k, at in enumerate((0.0, 0.12, 0.24)):
        mix(s, noise(0.09, 0.018, 900, 300, seed=10 + k), at=at, gain=1.0 - 0.12 * k)
        mix(s, tone(140, 90, 0.07, 0.02), at=at, gain=0.5)
    return finish(s, 0.34)


def upgrade():
    # rising chime: an arpeggio C6 E6 G6 C7 with a shimmer on top
    s = blank(0.5)
    for k, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix(s, tone(f, f, 0.5 - 0.07 * k, 0.16, "bell"), at=0.07 * k, gain=0.8 + 0.05 * k)
    mix(s, noise(0.3, 0.12, 7000, 9000, seed=20, attack=0.05, band=True), at=0.15, gain=0.12)
    return finish(s, 0.34)


def click():
    s = blank(0.05)
    mix(s, tone(1800, 1200, 0.04, 0.008, "square", attack=0.001))
    mix(s, noise(0.01, 0.002, 5000, seed=30), gain=0.3)
    return finish(s, 0.28, fade=0.002)


def main():
    for name, fn in (("step.wav", step), ("attack.wav", attack), ("move.wav", move),
                     ("upgrade.wav", upgrade), ("click.wav", click)):
        write(name, fn())
    print(f"wrote 5 sounds to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
