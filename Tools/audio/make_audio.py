#!/usr/bin/env python3
"""Writes the game's sounds into Assets/Audio: the short effects (16-bit mono WAV)
and the two background tunes, the world select's and the fight's (mono OGG).

Pure standard library: every sound is synthesised from sines and seeded noise,
so the output is the same on every run. The tunes are written as WAV first and
then encoded with oggenc (Debian's vorbis-tools); each one is rendered with its
own tail folded back onto its start, so it loops without a seam.

Usage: python3 Tools/audio/make_audio.py [repo_root] [--effects-only]
Check the levels afterwards with `sox FILE -n stats` (Tools/audio/README.md).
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

ARGS = [a for a in sys.argv[1:] if not a.startswith("--")]
ROOT = ARGS[0] if ARGS else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "Assets", "Audio")
RATE = 22050
PEAK = 0.5  # effects peak at -6 dBFS; the tunes sit lower (MUSIC_PEAK)
MUSIC_PEAK = 0.3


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


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, v)) * 32767))) for v in samples))


def write(name, samples):
    assert len(samples) <= RATE * 0.5, name  # effects stay short: many may overlap
    os.makedirs(OUT, exist_ok=True)
    write_wav(os.path.join(OUT, name), samples)


def step():
    # a soft wooden pop for each slot the marker passes
    s = blank(0.09)
    mix(s, tone(1100, 520, 0.08, 0.018))
    mix(s, noise(0.02, 0.004, 3000, seed=2), gain=0.25)
    return finish(s, 0.42)


def attack():
    # swoosh of the blade, then the hit
    s = blank(0.42)
    mix(s, noise(0.2, 0.08, 600, 4200, seed=3, attack=0.07, band=True), gain=1.0)
    mix(s, tone(170, 55, 0.22, 0.06), at=0.17, gain=1.2)
    mix(s, noise(0.12, 0.025, 2500, 900, seed=4), at=0.17, gain=0.9)
    return finish(s, 0.56)


def move():
    # three quick footsteps
    s = blank(0.40)
    for k, at in enumerate((0.0, 0.12, 0.24)):
        mix(s, noise(0.09, 0.018, 900, 300, seed=10 + k), at=at, gain=1.0 - 0.12 * k)
        mix(s, tone(140, 90, 0.07, 0.02), at=at, gain=0.5)
    return finish(s, 0.46)


def upgrade():
    # rising chime: an arpeggio C6 E6 G6 C7 with a shimmer on top
    s = blank(0.5)
    for k, f in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        mix(s, tone(f, f, 0.5 - 0.07 * k, 0.16, "bell"), at=0.07 * k, gain=0.8 + 0.05 * k)
    mix(s, noise(0.3, 0.12, 7000, 9000, seed=20, attack=0.05, band=True), at=0.15, gain=0.12)
    return finish(s, 0.45)


def click():
    s = blank(0.05)
    mix(s, tone(1800, 1200, 0.04, 0.008, "square", attack=0.001))
    mix(s, noise(0.01, 0.002, 5000, seed=30), gain=0.3)
    return finish(s, 0.40, fade=0.002)


def coin():
    # two bright pings a fifth apart: money gained
    s = blank(0.3)
    mix(s, tone(1975.5, 1975.5, 0.12, 0.05, "bell"), gain=0.8)
    mix(s, tone(2637.0, 2637.0, 0.22, 0.08, "bell"), at=0.07)
    return finish(s, 0.40)


def kill():
    # a heavy thud with a falling growl under it: the enemy falls
    s = blank(0.48)
    mix(s, tone(120, 38, 0.45, 0.14), gain=1.3)
    mix(s, noise(0.3, 0.07, 1400, 200, seed=40), gain=0.8)
    mix(s, tone(660, 330, 0.2, 0.05, "square"), at=0.02, gain=0.25)
    return finish(s, 0.56)


def reward():
    # a soft shimmer rising: the reward panel opens
    s = blank(0.45)
    for k, f in enumerate((784.0, 987.8, 1174.7)):
        mix(s, tone(f, f, 0.4 - 0.06 * k, 0.12, "bell"), at=0.05 * k, gain=0.7)
    mix(s, noise(0.35, 0.12, 6000, 9000, seed=41, attack=0.08, band=True), gain=0.1)
    return finish(s, 0.42)


def win():
    # a short fanfare: G5 C6 E6, then a held G6 (a sting, not a tune)
    s = blank(0.5)
    for k, f in enumerate((784.0, 1046.5, 1318.5)):
        mix(s, tone(f, f, 0.14, 0.06, "square"), at=0.08 * k, gain=0.55)
    mix(s, tone(1568.0, 1568.0, 0.26, 0.2, "bell"), at=0.24, gain=0.9)
    return finish(s, 0.48)


def lose():
    # a slow fall of three low notes: the fighter is down
    s = blank(0.5)
    for k, f in enumerate((392.0, 329.6, 246.9)):
        mix(s, tone(f, f * 0.97, 0.2, 0.09, "square"), at=0.14 * k, gain=0.6)
    mix(s, tone(98, 70, 0.3, 0.12), at=0.28, gain=0.8)
    return finish(s, 0.46)


def buy():
    # a coin dropped into the till, then a bright chime: an equipment level bought
    s = blank(0.45)
    mix(s, noise(0.03, 0.006, 6000, seed=42), gain=0.4)
    mix(s, tone(1318.5, 1318.5, 0.12, 0.05, "bell"), at=0.02, gain=0.6)
    mix(s, tone(2093.0, 2093.0, 0.35, 0.12, "bell"), at=0.09)
    return finish(s, 0.44)


# ---------------------------------------------------------------- music
# A tune is a few voices on a grid of eighth notes. A line is a string of cells separated by
# spaces: a note name ("A4", "G#5"), "-" to hold the note before, "." for a rest.
NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(name):
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12)


def notes(line):
    """(start cell, length in cells, frequency) of each note of a line."""
    cells = line.split()
    out = []
    for i, c in enumerate(cells):
        if c in ("-", "."):
            continue
        n = 1
        while i + n < len(cells) and cells[i + n] == "-":
            n += 1
        out.append((i, n, freq(c)))
    return out, len(cells)


def voice(f, seconds, harmonics, decay, attack=0.01, release=0.04, vibrato=0.0, hold=None):
    """An additive voice: harmonics as (multiple, amplitude); stays band-limited below 7 kHz.
    The note decays from its attack (decay seconds, None for a held tone) and fades at its end."""
    n = int(seconds * RATE)
    parts = [(k, a) for k, a in harmonics if k * f < 7000]
    out = [0.0] * n
    ph = 0.0
    rel = max(1, int(release * RATE))
    for i in range(n):
        t = i / RATE
        ff = f * (1 + vibrato * math.sin(2 * math.pi * 5.5 * t) * min(1.0, t / 0.25))
        ph += 2 * math.pi * ff / RATE
        v = 0.0
        for k, a in parts:
            v += a * math.sin(k * ph)
        env = min(1.0, t / attack)
        if decay:
            env *= math.exp(-t / decay)
        if i > n - rel:
            env *= (n - i) / rel
        out[i] = v * env
    return out


LEAD_BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4.01, 0.08)]
LEAD_PULSE = [(1, 1.0), (2, 0.45), (3, 0.33), (4, 0.22), (5, 0.2), (6, 0.12), (7, 0.14), (9, 0.1)]
PLUCK = [(1, 1.0), (2, 0.25), (3, 0.11), (5, 0.04)]
BASS = [(1, 1.0), (2, 0.4), (3, 0.12)]
PAD = [(1, 1.0), (2, 0.18), (3, 0.08)]


def kick(gain=1.0):
    return [v * gain for v in tone(120, 42, 0.22, 0.07)]


def snare(seed, gain=1.0):
    s = blank(0.18)
    mix(s, noise(0.18, 0.05, 5200, 2600, seed=seed, band=True), gain=1.0)
    mix(s, tone(240, 170, 0.1, 0.03), gain=0.45)
    return [v * gain for v in s]


def hat(seed, gain=1.0, length=0.05):
    return [v * gain for v in noise(length, length / 3, 9000, seed=seed, band=True)]


def echo(samples, delay, feedback, wet):
    d = int(delay * RATE)
    out = list(samples)
    for i in range(d, len(out)):
        out[i] += out[i - d] * feedback
    return [a + (b - a) * wet for a, b in zip(samples, out)]


class Tune:
    def __init__(self, bpm, bars, tail=2.5):
        self.cell = 60.0 / bpm / 2  # an eighth note
        self.length = int(bars * 8 * self.cell * RATE)
        self.track = [0.0] * (self.length + int(tail * RATE))

    def at(self, cell):
        return cell * self.cell

    def line(self, text, harmonics, gain, decay=None, octave=1.0, legato=1.0, **kw):
        layer = [0.0] * len(self.track)
        ns, _ = notes(text)
        for start, n, f in ns:
            mix(layer, voice(f * octave, n * self.cell * legato, harmonics, decay, **kw), self.at(start), gain)
        return layer

    def add(self, layer, gain=1.0):
        mix(self.track, layer, 0.0, gain)

    def hit(self, sound, cell, gain=1.0):
        mix(self.track, sound, self.at(cell), gain)

    def finish(self):
        """Folds the tail over the start (a seamless loop) and sets the level."""
        out = self.track[:self.length]
        for i, v in enumerate(self.track[self.length:]):
            out[i % self.length] += v
        m = max(abs(v) for v in out)
        return [v * MUSIC_PEAK / m for v in out]


def chords_line(progression, pattern):
    """A broken-chord line: for each bar's chord (list of note names), the pattern picks chord
    tones by index, one per eighth ("-" holds, "." rests)."""
    cells = []
    for chord in progression:
        for p in pattern.split():
            cells.append(p if p in ("-", ".") else chord[int(p)])
    return " ".join(cells)


def select_music():
    # The world select: an easy-going walk in C major, bells over a plucked harp.
    t = Tune(bpm=100, bars=8)
    lead = ("E5 - G5 - A5 G5 E5 - "
            "C5 - D5 E5 - . A4 - "
            "F5 - E5 - D5 - C5 D5 "
            "E5 - - - D5 - . . "
            "E5 - G5 - C6 - B5 A5 "
            "G5 - E5 - A5 - G5 E5 "
            "F5 - A5 - G5 - E5 D5 "
            "D5 - E5 - C5 - - - ")
    C, Am, F, G = ["C4", "G4", "C5", "E4"], ["A3", "E4", "A4", "C4"], ["F3", "C4", "F4", "A3"], ["G3", "D4", "G4", "B3"]
    prog = [C, Am, F, G, C, Am, F, G]
    arp = chords_line(prog, "0 1 2 1 3 1 2 1")
    bass = " ".join(f"{c[0][:-1]}2 - - - {c[1][:-1]}2 - - -" for c in prog)
    pad = " ".join(f"{c[3]} - - - - - - -" for c in prog)
    t.add(echo(t.line(lead, LEAD_BELL, 0.55, decay=0.5, attack=0.006, vibrato=0.003), 3 * t.cell, 0.3, 0.35))
    t.add(t.line(arp, PLUCK, 0.22, decay=0.22, attack=0.004))
    t.add(t.line(bass, BASS, 0.5, decay=0.9, attack=0.01))
    t.add(t.line(pad, PAD, 0.12, attack=0.4, release=0.4))
    for bar in range(8):
        b = bar * 8
        t.hit(kick(0.5), b)
        t.hit(kick(0.35), b + 4)
        for k in range(1, 8, 2):
            t.hit(hat(100 + bar * 8 + k, 0.16, 0.06), b + k)
    return t.finish()


def fight_music():
    # The fight: a driving A minor theme, a pulse lead over octave bass and a rock beat; two
    # halves of eight bars, the second climbing before it falls back to the start.
    t = Tune(bpm=140, bars=16)
    lead = ("A4 . A4 C5 E5 - D5 C5 "
            "C5 - A4 - F4 - A4 C5 "
            "G4 - C5 - E5 - G5 E5 "
            "D5 - - - B4 - G4 - "
            "A4 . A4 C5 E5 - A5 G5 "
            "F5 - E5 - C5 - A4 C5 "
            "B4 - D5 - G5 - F5 D5 "
            "E5 - - - G#4 - B4 - "
            "A5 - G5 - F5 - E5 - "
            "D5 - E5 - F5 - G5 - "
            "E5 - - - A4 - C5 - "
            "E5 - D5 - C5 - B4 - "
            "A4 - C5 - F5 - A5 - "
            "G5 - F5 - D5 - B4 - "
            "G#4 - B4 - E5 - G#5 - "
            "B5 - - - E5 . E5 . ")
    roots = ["A", "F", "C", "G", "A", "F", "G", "E", "F", "G", "A", "A", "F", "G", "E", "E"]
    bass = " ".join(f"{r}2 {r}2 {r}3 {r}2 {r}2 {r}2 {r}3 {r}2" for r in roots)
    fifth = {"A": "E", "F": "C", "C": "G", "G": "D", "E": "B"}
    third = {"A": "C", "F": "A", "C": "E", "G": "B", "E": "G#"}
    stab = " ".join(f". . {r}4 . . . {third[r]}4 ." for r in roots)
    stab5 = " ".join(f". . {fifth[r]}4 . . . {fifth[r]}4 ." for r in roots)
    t.add(echo(t.line(lead, LEAD_PULSE, 0.42, decay=0.9, attack=0.008, vibrato=0.004, legato=0.92),
               3 * t.cell, 0.28, 0.3))
    t.add(t.line(bass, BASS, 0.42, decay=0.16, attack=0.004, legato=0.9))
    t.add(t.line(stab, PLUCK, 0.12, decay=0.12, attack=0.003))
    t.add(t.line(stab5, PLUCK, 0.1, decay=0.12, attack=0.003))
    for bar in range(16):
        b = bar * 8
        t.hit(kick(0.7), b)
        t.hit(kick(0.6), b + 4)
        if bar % 2 == 1:
            t.hit(kick(0.45), b + 5)
        t.hit(snare(200 + bar, 0.38), b + 2)
        t.hit(snare(300 + bar, 0.38), b + 6)
        for k in range(8):
            t.hit(hat(400 + bar * 8 + k, 0.13 if k % 2 else 0.08), b + k)
        if bar % 8 == 0:
            t.hit([v * 0.12 for v in noise(1.2, 0.4, 8000, 6000, seed=500 + bar, band=True)], b)
    return t.finish()


def encode(name, samples, serial, quality=1):
    """Writes the tune as OGG Vorbis through oggenc; the WAV in between is thrown away. A fixed
    stream serial keeps the file the same from run to run."""
    if not shutil.which("oggenc"):
        sys.exit("make_audio: oggenc not found (apt-get install vorbis-tools)")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "tune.wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "--resample", str(RATE), wav,
                        "-o", os.path.join(OUT, name)], check=True)


def main():
    effects = (("step.wav", step), ("attack.wav", attack), ("move.wav", move),
               ("upgrade.wav", upgrade), ("click.wav", click), ("coin.wav", coin), ("kill.wav", kill),
               ("reward.wav", reward), ("win.wav", win), ("lose.wav", lose), ("buy.wav", buy))
    for name, fn in effects:
        write(name, fn())
    print(f"wrote {len(effects)} effects to {os.path.normpath(OUT)}")
    if "--effects-only" in sys.argv:
        return
    for serial, (name, fn) in enumerate((("music_select.ogg", select_music), ("music_fight.ogg", fight_music)), 1):
        encode(name, fn(), serial)
        print(f"wrote {name}")


if __name__ == "__main__":
    main()
