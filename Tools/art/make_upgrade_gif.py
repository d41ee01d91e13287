#!/usr/bin/env python3
"""Writes Assets/Video/upgrade.gif: a short gold level-up burst (12 frames, 160x160).

Frames are drawn as SVG and turned into one GIF with ImageMagick's `convert`.
GIF has only on/off transparency, so every shape is solid: things fade by
shrinking, never by opacity, which keeps the edges clean over any backdrop.

Usage: python3 Tools/art/make_upgrade_gif.py [repo_root]
"""
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "Assets", "Video", "upgrade.gif")
FRAMES = 12
DELAY_CS = 7  # 12 x 70 ms = 0.84 s
S = 160
C = S / 2

GOLD, GOLD_L, WHITE, GREEN, OL = "#ffc83d", "#fff0a0", "#ffffff", "#4fd66e", "#141a33"


def star(cx, cy, ro, ri, n, rot):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def sparkle(cx, cy, r, fill):
    k = r * 0.28
    return (f'<path d="M{cx:.2f},{cy - r:.2f} Q{cx + k:.2f},{cy - k:.2f} {cx + r:.2f},{cy:.2f} '
            f'Q{cx + k:.2f},{cy + k:.2f} {cx:.2f},{cy + r:.2f} Q{cx - k:.2f},{cy + k:.2f} {cx - r:.2f},{cy:.2f} '
            f'Q{cx - k:.2f},{cy - k:.2f} {cx:.2f},{cy - r:.2f} Z" fill="{fill}" stroke="none"/>')


def bump(t, a, b):
    """0 outside [a, b], rising to 1 in the middle and back to 0."""
    if t <= a or t >= b:
        return 0.0
    return math.sin(math.pi * (t - a) / (b - a))


def frame(k):
    t = k / (FRAMES - 1)
    body = ""
    # rays
    ray = bump(t, 0.0, 0.65)
    if ray > 0.05:
        for i in range(8):
            a = math.radians(i * 45 + 20 * t)
            r0, r1 = 14, 14 + 58 * ray
            w = math.radians(6)
            p = [(C + r0 * math.cos(a - w * 2), C + r0 * math.sin(a - w * 2)), (C + r1 * math.cos(a), C + r1 * math.sin(a)),
                 (C + r0 * math.cos(a + w * 2), C + r0 * math.sin(a + w * 2))]
            body += '<polygon points="' + " ".join(f"{x:.2f},{y:.2f}" for x, y in p) + f'" fill="{GOLD_L}" stroke="none"/>'
    # expanding ring
    if t < 0.92:
        r = 10 + 64 * (1 - (1 - t) ** 2)
        sw = max(1.0, 9 * (1 - t))
        body += f'<circle cx="{C}" cy="{C}" r="{r:.2f}" fill="none" stroke="{GOLD}" stroke-width="{sw:.2f}"/>'
        body += f'<circle cx="{C}" cy="{C}" r="{r:.2f}" fill="none" stroke="{WHITE}" stroke-width="{sw * 0.35:.2f}"/>'
    # central star burst
    sb = bump(t, -0.15, 0.7)
    if sb > 0.05:
        body += f'<polygon points="{star(C, C, 34 * sb, 14 * sb, 8, -90 + 30 * t)}" fill="{GOLD}" stroke="{OL}" stroke-width="2"/>'
        body += f'<polygon points="{star(C, C, 20 * sb, 9 * sb, 4, -90 - 20 * t)}" fill="{WHITE}" stroke="none"/>'
    # sparkles flying outwards
    for i in range(10):
        a = math.radians(i * 36 + 12)
        d = 18 + (50 + (i % 3) * 8) * (1 - (1 - t) ** 1.6)
        size = 7.5 * bump(t, 0.05 + (i % 2) * 0.05, 1.0) * (1.0 if i % 2 == 0 else 0.75)
        if size > 0.8:
            col = (GOLD_L, WHITE, GREEN)[i % 3]
            body += sparkle(C + d * math.cos(a), C + d * math.sin(a), size, col)
    # green up arrow rising through the burst
    ar = bump(t, 0.15, 1.0)
    if ar > 0.08:
        y = C + 18 - 34 * t
        s = 0.6 + 0.5 * ar
        arrow = "0,-22 20,0 8,0 8,18 -8,18 -8,0 -20,0"
        body += (f'<g transform="translate({C} {y:.2f}) scale({s:.3f})">'
                 f'<polygon points="{arrow}" fill="{GREEN}" stroke="{OL}" stroke-width="3" stroke-linejoin="round"/>'
                 f'<polygon points="0,-15 12,-3 4,-3 4,4 -4,4 -4,-3 -12,-3" fill="#b8f7c6" stroke="none"/></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{S}" height="{S}" viewBox="0 0 {S} {S}">'
            f"{body}</svg>\n")


def main():
    tmp = tempfile.mkdtemp(prefix="upgrade_gif_")
    try:
        names = []
        for k in range(FRAMES):
            p = os.path.join(tmp, f"f{k:02d}.svg")
            with open(p, "w") as f:
                f.write(frame(k))
            png = p[:-4] + ".png"
            subprocess.run(["convert", "-background", "none", "+antialias", p, png], check=True)
            names.append(png)
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        subprocess.run(["convert", "-delay", str(DELAY_CS), "-dispose", "Background"] + names +
                       ["-channel", "A", "-threshold", "50%", "+channel", OUT], check=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(f"wrote {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
