#!/usr/bin/env python3
"""Writes Assets/Video/opening.gif: the opening clip before the world-select screen
(36 frames, 270x480, drawn at half the portrait canvas and shown full screen).

The clip opens on the title artwork (the board's ring, the marker on its top slot, under the
night sky): the first frame the player sees is the game's, never a black one. Then the ring
lights up slot by slot, the marker runs once around it, two swords cross in the middle with a
golden burst, and the picture settles on the title artwork's pose again. Frames are opaque (the
clip covers the whole screen), drawn as SVG and joined with ImageMagick.

Usage: python3 Tools/art/make_opening_gif.py [repo_root]
"""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "Assets", "Video", "opening.gif")
FRAMES = 36
DELAY_CS = 8  # 36 x 80 ms = 2.9 s
W, H = 270, 480
CX, CY = W / 2, 200
SLOTS = 16

OL, GOLD, GOLD_L, WHITE, RED, STEEL, BROWN = "#141a33", "#ffc83d", "#fff0a0", "#ffffff", "#ee4455", "#c9d3df", "#8a552e"
SLOT, SLOT_EDGE, NAVY = "#33508f", "#6b8ed8", "#0b1026"


def clamp(v, a=0.0, b=1.0):
    return max(a, min(b, v))


def ease(t):
    return 1 - (1 - t) ** 3


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def sparkle(cx, cy, r, fill):
    k = r * 0.28
    return (f'<path d="M{cx:.1f},{cy - r:.1f} Q{cx + k:.1f},{cy - k:.1f} {cx + r:.1f},{cy:.1f} '
            f'Q{cx + k:.1f},{cy + k:.1f} {cx:.1f},{cy + r:.1f} Q{cx - k:.1f},{cy + k:.1f} {cx - r:.1f},{cy:.1f} '
            f'Q{cx - k:.1f},{cy - k:.1f} {cx:.1f},{cy - r:.1f} Z" fill="{fill}"/>')


def sword(angle, guard, s):
    # Points are turned here rather than with an SVG transform, so every SVG renderer agrees.
    L = 70
    a = math.radians(angle)
    ox, oy = CX, CY + 10

    def pt(x, y):
        x, y = x * s, y * s
        return ox + x * math.cos(a) - y * math.sin(a), oy + x * math.sin(a) + y * math.cos(a)

    def polygon(pts, fill, sw=2.5):
        q = " ".join(f"{x:.1f},{y:.1f}" for x, y in (pt(*p) for p in pts))
        return f'<polygon points="{q}" fill="{fill}" stroke="{OL}" stroke-width="{sw}" stroke-linejoin="round"/>'

    def box(x, y, w, h, fill):
        return polygon([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill, 2)

    body = polygon([(-5, -10), (5, -10), (5, -L + 10), (0, -L), (-5, -L + 10)], STEEL)
    (x1, y1), (x2, y2) = pt(0, -12), pt(0, -L + 8)
    body += f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{WHITE}" stroke-width="2"/>'
    body += box(-3, -8, 6, 14, BROWN) + box(-14, -14, 28, 6, guard)
    cx, cy = pt(0, 9)
    body += f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{4 * s:.1f}" fill="{guard}" stroke="{OL}" stroke-width="2"/>'
    return body


STARS = [(random.Random(3 + i).uniform(4, W - 4), random.Random(40 + i).uniform(4, H - 4),
          random.Random(90 + i).choice((0.8, 1.1, 1.5))) for i in range(40)]


def frame(k):
    t = k / (FRAMES - 1)
    out = f'<rect x="0" y="0" width="{W}" height="{H}" fill="{NAVY}"/>'
    for x, y, r in STARS:
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r}" fill="{mix(NAVY, "#aab8ff", 0.8)}"/>'
    # the title's ring from the first frame: its slots light up one by one (a brighter edge that
    # passes round), then the marker leaves the top slot and runs once around
    lit = clamp((t - 0.05) / 0.3) * SLOTS
    run = clamp((t - 0.38) / 0.3)
    marker = int(run * SLOTS) % SLOTS if 0 < run < 1 else 0
    for i in range(SLOTS):
        glow = clamp(1 - abs(lit - i - 0.5) / 1.5) if 0 < lit < SLOTS else 0
        a = math.radians(-90 + i * 360 / SLOTS)
        x, y = CX + 100 * math.cos(a), CY + 100 * math.sin(a)
        s = 15 * (1 + 0.15 * glow)
        fill = GOLD if i == marker else mix(SLOT, SLOT_EDGE, 0.6 * glow)
        edge = GOLD_L if i == marker else mix(SLOT_EDGE, WHITE, glow)
        out += f'<rect x="{x - s:.1f}" y="{y - s:.1f}" width="{2 * s:.1f}" height="{2 * s:.1f}" rx="5" fill="{fill}" stroke="{OL}" stroke-width="2.5"/>'
        out += f'<rect x="{x - s + 3:.1f}" y="{y - s + 3:.1f}" width="{2 * s - 6:.1f}" height="{2 * s - 6:.1f}" rx="3" fill="none" stroke="{edge}" stroke-width="1.5"/>'
    # the burst and the swords crossing
    hit = clamp((t - 0.7) / 0.12)
    if t > 0.62:
        swing = ease(clamp((t - 0.62) / 0.1))
        if 0 < hit < 1:
            r = 20 + 110 * ease(hit)
            glow = mix(NAVY, GOLD, 1 - 0.7 * hit)
            out += f'<circle cx="{CX}" cy="{CY}" r="{r:.1f}" fill="none" stroke="{glow}" stroke-width="{max(1.5, 10 * (1 - hit)):.1f}"/>'
            for i in range(8):
                a = math.radians(i * 45 + 22)
                d = 30 + 70 * ease(hit)
                out += sparkle(CX + d * math.cos(a), CY + d * math.sin(a), 7 * (1 - 0.6 * hit), GOLD_L if i % 2 else WHITE)
        out += sword(-38 - 70 * (1 - swing), GOLD, 1.3)
        out += sword(38 + 70 * (1 - swing), RED, 1.3)
    # a golden band below, where the title will stand
    band = ease(clamp((t - 0.78) / 0.18))
    if band > 0:
        bw = 200 * band
        out += f'<rect x="{CX - bw / 2:.1f}" y="350" width="{bw:.1f}" height="10" rx="5" fill="{GOLD}" stroke="{OL}" stroke-width="2"/>'
        out += f'<rect x="{CX - bw / 3:.1f}" y="372" width="{bw * 2 / 3:.1f}" height="6" rx="3" fill="{SLOT_EDGE}"/>'
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{out}</svg>\n'


def main():
    tmp = tempfile.mkdtemp(prefix="opening_gif_")
    try:
        names = []
        for k in range(FRAMES):
            p = os.path.join(tmp, f"f{k:02d}.svg")
            with open(p, "w") as f:
                f.write(frame(k))
            png = p[:-4] + ".png"
            subprocess.run(["convert", "-background", NAVY, p, "-flatten", png], check=True)
            names.append(png)
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        subprocess.run(["convert", "-delay", str(DELAY_CS), "-dispose", "None"] + names +
                       ["-colors", "64", "-layers", "Optimize", OUT], check=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"wrote {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
