#!/usr/bin/env python3
"""Writes the fight backdrops of the eight worlds into Assets/Art/Backdrop (world_1.svg ...).

Each has the shape of the arena backdrop UI/background.svg: a sky with the world's own scenery
over canvas y 0..296, the ground band the fighters stand on (296..384), and a calm dark lower
part for the board and the panels, tinted to the world. Same rules and palette as make_art.py
(nanosvg: plain shapes and gradients, no text); a few dozen shapes each, so that the first
rasterising stays as cheap as the arena's.

Usage: python3 Tools/art/make_backdrop_art.py [repo_root]
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (OL, WHITE, svg, rect, circle, ellipse, path, poly, line, lin, rad, sparkle)  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ART = os.path.join(ROOT, "Assets", "Art")
W, H = 540, 960
GROUND, LOWER = 296, 384

# Per world: the sky's three stops, the far and near hills, the ground's three stops, its edge
# and its lines, the lower part's two stops, the disc (sun or moon) and its glow.
WORLDS = {
    1: dict(sky=("#0c1a34", "#1d4a66", "#3f8a7a"), far="#1e4a48", near="#24604a",
            ground=("#3f7a46", "#2c5a36", "#1a3a26"), edge="#7ac07a", lines="#1a3a26",
            lower=("#10201e", "#0a1414"), disc=("#fff2c0", "#ffe08a"), disc_at=(420, 96, 30)),
    2: dict(sky=("#06120e", "#12382a", "#2a6a4a"), far="#0f2e22", near="#17402c",
            ground=("#35502a", "#24381e", "#162414"), edge="#6a9a4a", lines="#162414",
            lower=("#0c1812", "#08100c"), disc=("#e8ffd8", "#c8f0b0"), disc_at=(110, 80, 22)),
    3: dict(sky=("#1a0f2e", "#6a2a46", "#d8784a"), far="#8a4a3a", near="#b0683e",
            ground=("#c8924e", "#9a6a36", "#5e3e22"), edge="#ffd08a", lines="#7a5028",
            lower=("#1c1220", "#120c16"), disc=("#fff0b0", "#ffb060"), disc_at=(390, 200, 46)),
    4: dict(sky=("#081634", "#1f3f80", "#6aa2d8"), far="#4a70b0", near="#7ea6d8",
            ground=("#a8cde8", "#6e98c4", "#3e5e8e"), edge="#e8f6ff", lines="#5a80b0",
            lower=("#0c1630", "#080e22"), disc=("#ffffff", "#d8ecff"), disc_at=(90, 70, 20)),
    5: dict(sky=("#12050a", "#3e0e1a", "#9a2a22"), far="#2e141a", near="#3e1a1e",
            ground=("#54302a", "#3a1e1e", "#24121a"), edge="#ff8a3a", lines="#1e0e12",
            lower=("#160a10", "#0e060a"), disc=None, disc_at=None),
    6: dict(sky=("#100a22", "#28284a", "#4a6a5a"), far="#1e2e2a", near="#263a30",
            ground=("#3e4e30", "#2a361e", "#1a2214"), edge="#8aa86a", lines="#1a2214",
            lower=("#0e1414", "#0a0e0e"), disc=("#f0ffe0", "#cfe8c0"), disc_at=(400, 84, 26)),
    7: dict(sky=("#1a2a6a", "#4a6ad0", "#e8b8e0"), far="#e8e4ff", near="#c8c4f0",
            ground=("#c8c0e8", "#9890cc", "#62589a"), edge="#ffffff", lines="#8078b8",
            lower=("#141a40", "#0c1030"), disc=("#fff6d0", "#ffd890"), disc_at=(440, 110, 34)),
    8: dict(sky=("#05020c", "#1a0a30", "#3a1a5a"), far="#140a24", near="#1c1030",
            ground=("#2e1e40", "#1e122e", "#120a1e"), edge="#a86bff", lines="#120a1e",
            lower=("#0a0614", "#06040c"), disc=("#ff8aa0", "#c8283e"), disc_at=(410, 90, 30)),
}


def ridge(y, amp, seed, n=7):
    """A closed band from a wavy ridge at about y down to the ground."""
    rnd = random.Random(seed)
    pts = [(i * W / n, y - amp * rnd.uniform(0.2, 1.0)) for i in range(n + 1)]
    d = f"M0,{GROUND + 8} L0,{pts[0][1]:.1f}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += f" Q{(x0 + x1) / 2:.1f},{min(y0, y1) - amp * 0.5:.1f} {x1:.1f},{y1:.1f}"
    return d + f" L{W},{GROUND + 8} Z"


def peaks(base, tops):
    """Sharp mountains: (x, height, half width) each, from `base` up."""
    d = ""
    for x, h, w in tops:
        d += f"M{x - w},{base} L{x},{base - h} L{x + w},{base} Z "
    return d


def scenery(n, rnd):
    """The world's own things between the far hills and the ground."""
    b = ""
    if n == 1:  # grassland: round trees and flowers along the edge
        for x in (60, 150, 392, 480):
            b += rect(x - 4, 250, 8, 48, 3, "#3a2a1e") + circle(x, 240, 24, "#2f7a4a", OL, 2) + circle(x - 8, 232, 9, "#4fa060", op=0.7)
    elif n == 2:  # forest: tall pines, fireflies
        for i, x in enumerate(range(10, W, 46)):
            h = 110 + (i * 37) % 60
            b += poly([(x, GROUND - h), (x + 26, GROUND + 4), (x - 26, GROUND + 4)], "#10301f" if i % 2 else "#164028")
        for _ in range(16):
            b += circle(round(rnd.uniform(10, W - 10), 1), round(rnd.uniform(120, 280), 1), 2.2, "#e8ff9a", op=0.8)
    elif n == 3:  # desert: a pyramid and a cactus on the dunes
        b += poly([(300, GROUND - 4), (372, GROUND - 112), (444, GROUND - 4)], "#9a5a3a", OL, 2)
        b += poly([(372, GROUND - 112), (444, GROUND - 4), (400, GROUND - 4)], "#7a4230", op=0.8)
        cx = 96
        b += rect(cx - 8, GROUND - 90, 16, 92, 8, "#3f8a4a", OL, 2)
        b += path(f"M{cx - 8},{GROUND - 50} L{cx - 26},{GROUND - 50} L{cx - 26},{GROUND - 72}", None, "#3f8a4a", 10)
    elif n == 4:  # ice: an aurora and falling snow
        b += path("M0,120 Q140,60 270,110 Q400,160 540,90 L540,120 Q400,190 270,140 Q140,90 0,150 Z", "#6affc8", op=0.22)
        for _ in range(30):
            b += circle(round(rnd.uniform(6, W - 6), 1), round(rnd.uniform(8, 290), 1), rnd.choice((1.4, 2, 2.6)), WHITE, op=0.85)
    elif n == 5:  # volcano: the cone, its lava and the embers
        b += poly([(150, GROUND), (245, 120), (305, 120), (400, GROUND)], "#3a1c22", OL, 2.5)
        b += path("M245,120 Q275,140 305,120 L300,112 Q275,126 250,112 Z", "url(#lava)")
        b += path("M262,126 Q250,200 220,GROUND L244,GROUND Q268,210 282,130 Z".replace("GROUND", str(GROUND)), "url(#lava)", op=0.9)
        for k in range(4):
            b += circle(275 + rnd.uniform(-24, 24), 96 - k * 18, 14 + k * 5, "#4a3a42", op=0.5)
        for _ in range(18):
            b += circle(round(rnd.uniform(10, W - 10), 1), round(rnd.uniform(20, 280), 1), 2, "#ffb040", op=0.85)
    elif n == 6:  # swamp: bare trees and mist
        for x, s in ((70, 1.0), (200, 0.8), (470, 1.1)):
            b += path(f"M{x},{GROUND} L{x},{GROUND - 110 * s} M{x},{GROUND - 70 * s} L{x - 30 * s},{GROUND - 100 * s} "
                      f"M{x},{GROUND - 90 * s} L{x + 26 * s},{GROUND - 126 * s}", None, "#141c18", 7)
        for y in (250, 276):
            b += ellipse(270, y, 300, 14, "#a8c8b0", op=0.12)
        for _ in range(10):
            b += circle(round(rnd.uniform(10, W - 10), 1), round(rnd.uniform(150, 280), 1), 2.4, "#c8ff7a", op=0.75)
    elif n == 7:  # sky castle: clouds below the castle on its isle
        b += path("M300,200 L470,200 L430,246 L385,262 L340,246 Z", "#7a5a4a", OL, 2.5)
        b += rect(342, 130, 86, 72, 3, "#eee8fa", OL, 2.5)
        for x in (330, 412):
            b += rect(x, 104, 22, 98, 2, "#f6f2ff", OL, 2.5) + poly([(x - 4, 106), (x + 11, 74), (x + 26, 106)], "#6a5aff", OL, 2.5)
        b += path("M374,202 L374,176 Q385,164 396,176 L396,202 Z", "#4a3a8a", OL, 2)
        for cx, cy, s in ((90, 230, 1.4), (230, 262, 1.1), (470, 268, 1.3), (120, 120, 0.8)):
            b += ellipse(cx, cy, 44 * s, 14 * s, WHITE, op=0.85) + ellipse(cx + 22 * s, cy - 10 * s, 26 * s, 14 * s, WHITE, op=0.85)
    else:  # shadow realm: ruined towers with lit windows, eyes in the dark
        b += poly([(40, GROUND), (40, 170), (62, 146), (84, 170), (84, 200), (140, 200), (140, 130), (166, 100),
                   (192, 130), (192, GROUND)], "#0c0618", OL, 2.5)
        b += poly([(380, GROUND), (380, 150), (406, 120), (432, 150), (432, 210), (490, 210), (490, 170), (512, 150),
                   (534, 170), (534, GROUND)], "#0c0618", OL, 2.5)
        for x, y in ((62, 180), (166, 140), (406, 160), (512, 190), (110, 230)):
            b += rect(x - 4, y - 6, 8, 12, 2, "#ffd040", op=0.85)
        for _ in range(4):
            x, y = rnd.uniform(220, 350), rnd.uniform(230, 280)
            b += ellipse(round(x, 1), round(y, 1), 4, 3, "#ff3a5a") + ellipse(round(x + 12, 1), round(y, 1), 4, 3, "#ff3a5a")
    return b


def backdrop(n):
    c = WORLDS[n]
    rnd = random.Random(100 + n)
    s0, s1, s2 = c["sky"]
    g0, g1, g2 = c["ground"]
    defs = (lin("sky", [(0, s0), (0.6, s1), (1, s2)]) + lin("ground", [(0, g0), (0.4, g1), (1, g2)]) +
            lin("lower", [(0, c["lower"][0]), (1, c["lower"][1])]) +
            lin("lava", [(0, "#ffd040"), (1, "#ff4a1a")]))
    b = rect(0, 0, W, GROUND + 10, 0, "url(#sky)")
    if n in (1, 2, 6, 8):  # the night worlds have stars
        for _ in range(30):
            b += circle(round(rnd.uniform(6, W - 6), 1), round(rnd.uniform(8, 180), 1), rnd.choice((0.9, 1.2, 1.6)),
                        WHITE, op=round(rnd.uniform(0.3, 0.85), 2))
        for x, y in ((72, 60), (300, 40)):
            b += sparkle(x, y, 5, "#fff6d0", op=0.8)
    if c["disc"]:
        x, y, r = c["disc_at"]
        defs += rad("glow", [(0, c["disc"][0], 0.35), (1, c["disc"][0], 0.0)])
        b += circle(x, y, r * 2.1, "url(#glow)") + circle(x, y, r, c["disc"][1]) + circle(x - r * 0.3, y - r * 0.3, r * 0.45, c["disc"][0], op=0.6)
    if n == 4:
        b += path(peaks(GROUND + 4, ((80, 150, 90), (250, 200, 120), (430, 170, 100))), c["far"], OL, 2)
        b += path(peaks(GROUND + 4, ((250, 200, 40), (430, 170, 34))).replace("Z", "Z"), WHITE, op=0.5)
    else:
        b += path(ridge(220, 50, 10 * n), c["far"])
    b += scenery(n, rnd)
    b += path(ridge(270, 24, 10 * n + 1), c["near"])
    # the ground band where the fighters stand, its edge lit in the world's colour
    b += rect(0, GROUND, W, LOWER - GROUND, 0, "url(#ground)")
    b += rect(0, GROUND - 2, W, 5, 0, c["edge"], op=0.85)
    for i, x in enumerate(range(-20, W + 40, 60)):
        b += line(x, GROUND + 6, x - 30 + (i % 2) * 8, LOWER, c["lines"], 2, op=0.6)
    b += line(0, 336, W, 336, c["lines"], 2, op=0.5)
    if n == 5:  # lava in the cracks
        for x in (70, 250, 430):
            b += path(f"M{x},{GROUND + 10} L{x + 14},{GROUND + 40} L{x + 4},{GROUND + 60} L{x + 20},{LOWER - 6}", None, "#ff6a2a", 3, op=0.8)
    # the calm lower part for the board and the panels
    b += rect(0, LOWER, W, H - LOWER, 0, "url(#lower)")
    b += rect(0, LOWER - 4, W, 6, 0, c["lower"][1])
    b += rect(0, LOWER + 2, W, 2, 0, c["edge"], op=0.3)
    return svg(W, H, b, defs)


def main():
    for n in WORLDS:
        p = os.path.join(ART, "Backdrop", f"world_{n}.svg")
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(backdrop(n))
    print(f"wrote {len(WORLDS)} backdrops to {os.path.normpath(os.path.join(ART, 'Backdrop'))}")


if __name__ == "__main__":
    main()
