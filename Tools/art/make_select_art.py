#!/usr/bin/env python3
"""Writes the pictures of the screens between fights into Assets/Art/Select and Assets/Art/Loading:
the eight world pictures, the paging arrows, the title artwork frames, the select and loading
backdrops, the loading bar, the equipment screen and its rows, the small buttons and the cover.

Same rules and palette as make_art.py (nanosvg: plain shapes, no text); its helpers are reused.

Usage: python3 Tools/art/make_select_art.py [repo_root]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art as A  # noqa: E402  (its picture table is not written: only ours below)
from make_art import (OL, WHITE, GOLD, GOLD_D, GOLD_L, GREEN, GREEN_D, BLUE, BLUE_D, BLUE_L, RED, RED_D,  # noqa: E402
                      PURPLE, PURPLE_D, PURPLE_L, ORANGE, ORANGE_D, TEAL, STEEL, BROWN, BROWN_D, STONE, STONE_D,
                      svg, rect, circle, ellipse, path, poly, line, g, lin, rad, sparkle, star_pts, coin)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ART = os.path.join(ROOT, "Assets", "Art")
FILES = {}


def put(rel, text):
    FILES[rel] = text


# ---------------------------------------------------------------- digits drawn as strokes
# Each digit on a 0..10 x 0..16 grid: polylines (round caps) in a 7-segment style, softened.
SEG = {
    "a": [(1, 0), (9, 0)], "b": [(10, 1), (10, 7)], "c": [(10, 9), (10, 15)], "d": [(1, 16), (9, 16)],
    "e": [(0, 9), (0, 15)], "f": [(0, 1), (0, 7)], "g": [(1, 8), (9, 8)],
}
DIGIT = {1: "", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg"}
ONE = [[(5, 0), (5, 16)], [(5, 0), (2, 3)], [(2, 16), (8, 16)]]  # a one with a flag and a foot, centred


def digit(n, x, y, s, color, sw):
    out = ""
    strokes = ONE if n == 1 else [SEG[k] for k in DIGIT[n]]
    for part in (OL, color):
        for (x1, y1), (x2, y2) in strokes:
            w = sw + 5 if part == OL else sw
            out += line(round(x + x1 * s, 2), round(y + y1 * s, 2), round(x + x2 * s, 2), round(y + y2 * s, 2), part, w)
    return out


# ---------------------------------------------------------------- world pictures (400 x 280)
W, H = 400, 280


def frame_and_badge(n, body, defs, edge):
    # nanosvg has no clip paths: the scene is drawn a little smaller than the picture and the
    # thick frame on top covers its square corners.
    inner = g(body, f"translate(4 4) scale({(W - 8) / W:.4f} {(H - 8) / H:.4f})")
    out = inner
    out += rect(5, 5, W - 10, H - 10, 4, None, OL, 10)
    out += rect(7, 7, W - 14, H - 14, 3, None, edge, 3.5)
    out += rect(14, 14, W - 28, 7, 3.5, WHITE, op=0.14)
    # the world number in a round badge, top left
    out += circle(50, 52, 32, OL) + circle(50, 50, 30, "url(#badge)", OL, 3) + circle(50, 50, 23, None, GOLD_L, 2, op=0.6)
    out += digit(n, 43.5, 38, 1.3, WHITE, 4.5)
    defs += rad("badge", [(0, "#ffe27a"), (1, GOLD_D)], cx=0.4, cy=0.35, r=0.7)
    return svg(W, H, out, defs)


def hills(y, amp, color, seed, n=5, op=None):
    rnd = random.Random(seed)
    pts = [(0, H)]
    for i in range(n + 1):
        x = i * W / n
        pts.append((x, y - amp * rnd.uniform(0.3, 1.0)))
    pts.append((W, H))
    d = f"M0,{H} L0,{pts[1][1]:.1f}"
    for i in range(1, len(pts) - 2):
        x0, y0 = pts[i]
        x1, y1 = pts[i + 1]
        d += f" Q{(x0 + x1) / 2:.1f},{min(y0, y1) - amp * 0.4:.1f} {x1:.1f},{y1:.1f}"
    d += f" L{W},{H} Z"
    return path(d, color, op=op)


def tree(x, y, s, leaf, dark):
    t = rect(x - 3 * s, y - 4 * s, 6 * s, 16 * s, 2, BROWN_D, OL, 2)
    t += poly([(x, y - 40 * s), (x + 18 * s, y - 8 * s), (x - 18 * s, y - 8 * s)], leaf, OL, 2.5)
    t += poly([(x, y - 52 * s), (x + 13 * s, y - 26 * s), (x - 13 * s, y - 26 * s)], leaf, OL, 2.5)
    t += poly([(x, y - 52 * s), (x + 5 * s, y - 42 * s), (x - 2 * s, y - 36 * s)], dark, op=0.5)
    return t


def world(n):
    rnd = random.Random(n)
    if n == 1:  # grassland
        defs = lin("sky", [(0, "#6ec8ff"), (1, "#c8f0ff")]) + lin("gr", [(0, "#6ee07a"), (1, "#2f9a48")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        b += circle(320, 70, 30, "#fff3a0", op=0.5) + circle(320, 70, 22, "#ffe45a", OL, 2.5)
        for cx, cy in ((150, 60), (250, 95)):
            b += ellipse(cx, cy, 34, 12, WHITE, op=0.9) + ellipse(cx + 16, cy - 8, 20, 12, WHITE, op=0.9)
        b += hills(200, 40, "#4fbf62", 11) + hills(235, 30, "url(#gr)", 12)
        for _ in range(14):
            x, y = rnd.uniform(20, 380), rnd.uniform(235, 270)
            b += circle(round(x, 1), round(y, 1), 3, rnd.choice(("#ffffff", "#ffe45a", "#ff8ab0")), OL, 1)
        b += path("M180,280 Q200,240 210,225 Q220,240 240,280 Z", "#e0c890", op=0.8)
        edge = GREEN
    elif n == 2:  # forest
        defs = lin("sky", [(0, "#1e5a48"), (1, "#8ad0a0")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        for i in range(9):
            b += tree(20 + i * 48 + rnd.uniform(-6, 6), 210, 1.1, "#2f7a4a", "#1c4a2e")
        b += hills(230, 18, "#1f5a36", 21)
        for i in range(7):
            b += tree(40 + i * 60 + rnd.uniform(-8, 8), 262, 1.4, "#3fa05a", "#236a3a")
        for _ in range(10):
            b += circle(round(rnd.uniform(20, 380), 1), round(rnd.uniform(90, 200), 1), 2.2, "#e8ff9a", op=0.8)
        edge = GREEN_D
    elif n == 3:  # desert
        defs = lin("sky", [(0, "#ff9a4a"), (1, "#ffe0a0")]) + lin("sand", [(0, "#f2c46a"), (1, "#c88a3a")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        b += circle(290, 110, 44, "#fff0c0", op=0.6) + circle(290, 110, 34, "#ffd060")
        b += poly([(230, 210), (275, 150), (320, 210)], "#d89a50", OL, 2.5) + poly([(275, 150), (290, 210), (320, 210)], "#b87a3a")
        b += hills(215, 30, "#e8b45a", 31) + hills(245, 28, "url(#sand)", 32)
        cx = 110
        b += rect(cx - 8, 170, 16, 80, 8, "#3fa05a", OL, 2.5)
        b += path(f"M{cx - 8},205 L{cx - 26},205 L{cx - 26},185", None, OL, 16) + path(f"M{cx - 8},205 L{cx - 26},205 L{cx - 26},185", None, "#3fa05a", 10)
        b += path(f"M{cx + 8},195 L{cx + 24},195 L{cx + 24},178", None, OL, 16) + path(f"M{cx + 8},195 L{cx + 24},195 L{cx + 24},178", None, "#3fa05a", 10)
        edge = ORANGE
    elif n == 4:  # ice
        defs = lin("sky", [(0, "#3a6ac8"), (1, "#c8e8ff")]) + lin("ice", [(0, "#ffffff"), (1, "#9ad0f0")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        for x, h, w in ((90, 150, 110), (220, 190, 140), (340, 140, 100)):
            b += poly([(x - w / 2, 230), (x, 230 - h), (x + w / 2, 230)], "#7ea8d8", OL, 2.5)
            b += poly([(x - w / 5, 230 - h * 0.6), (x, 230 - h), (x + w / 5, 230 - h * 0.6), (x + w / 10, 230 - h * 0.52), (x - w / 12, 230 - h * 0.62)], WHITE)
        b += rect(0, 228, W, 60, 0, "url(#ice)")
        for _ in range(24):
            b += circle(round(rnd.uniform(10, 390), 1), round(rnd.uniform(10, 220), 1), rnd.choice((1.5, 2, 2.6)), WHITE, op=0.9)
        b += path("M40,250 L120,246 L160,256", None, "#7ab8e0", 2.5) + path("M230,262 L300,255 L360,262", None, "#7ab8e0", 2.5)
        edge = BLUE_L
    elif n == 5:  # volcano
        defs = lin("sky", [(0, "#2a0a18"), (1, "#a8283c")]) + lin("lava", [(0, "#ffd040"), (1, "#ff4a1a")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        b += poly([(80, 250), (180, 90), (230, 90), (330, 250)], "#4a2a32", OL, 3)
        b += path("M180,90 Q205,110 230,90 L225,82 Q205,96 185,82 Z", "url(#lava)")
        b += path("M196,96 Q188,150 160,250 L180,250 Q200,160 210,100 Z", "url(#lava)", op=0.95)
        for k in range(5):
            b += circle(205 + rnd.uniform(-30, 30), 70 - k * 12, 10 + k * 3, "#5a4a52", op=0.55)
        b += rect(0, 240, W, 50, 0, "#2a1418")
        for _ in range(12):
            b += circle(round(rnd.uniform(20, 380), 1), round(rnd.uniform(20, 200), 1), 2, "#ffb040", op=0.85)
        edge = RED
    elif n == 6:  # swamp
        defs = lin("sky", [(0, "#2a1a48"), (1, "#5a8a6a")]) + lin("mud", [(0, "#3a5a3a"), (1, "#1e3020")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        b += circle(90, 70, 26, "#e8ffd0", op=0.7)
        b += hills(215, 20, "#2e4a36", 61) + rect(0, 228, W, 60, 0, "url(#mud)")
        for x in (60, 170, 300):
            b += ellipse(x, 250, 40, 8, "#6a9a5a", op=0.6)
        for x, y, s, c in ((120, 230, 1.0, "#c84aff"), (260, 236, 1.3, "#ff5a8a"), (345, 226, 0.9, "#c84aff")):
            b += rect(x - 5 * s, y - 20 * s, 10 * s, 22 * s, 4, "#f0e8d0", OL, 2)
            b += path(f"M{x - 22 * s},{y - 18 * s} Q{x},{y - 50 * s} {x + 22 * s},{y - 18 * s} Z", c, OL, 2.5)
            b += circle(x - 8 * s, y - 28 * s, 3.5 * s, WHITE, op=0.8) + circle(x + 7 * s, y - 24 * s, 2.5 * s, WHITE, op=0.8)
        for _ in range(8):
            b += circle(round(rnd.uniform(20, 380), 1), round(rnd.uniform(120, 210), 1), 2.4, "#c8ff7a", op=0.8)
        edge = PURPLE_L
    elif n == 7:  # sky castle
        defs = lin("sky", [(0, "#4a7aff"), (1, "#ffd0f0")]) + lin("isle", [(0, "#6ad07a"), (1, "#8a5a3a")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        for cx, cy, s in ((70, 220, 1.3), (320, 240, 1.6), (200, 265, 1.2), (360, 90, 0.8)):
            b += ellipse(cx, cy, 40 * s, 14 * s, WHITE, op=0.9) + ellipse(cx + 20 * s, cy - 10 * s, 24 * s, 14 * s, WHITE, op=0.9)
        b += path("M120,170 L290,170 L250,220 L205,250 L160,220 Z", "url(#isle)", OL, 3)
        b += rect(170, 110, 70, 62, 3, "#e8e0f8", OL, 2.5)
        for x in (160, 230):
            b += rect(x, 90, 20, 82, 2, "#f4f0ff", OL, 2.5) + poly([(x - 4, 92), (x + 10, 62), (x + 24, 92)], "#6a5aff", OL, 2.5)
        b += path("M195,172 L195,150 Q205,138 215,150 L215,172 Z", "#4a3a8a", OL, 2)
        b += poly([(200, 110), (205, 80), (210, 110)], GOLD, OL, 2)
        edge = "#ffd0f0"
    else:  # shadow realm
        defs = lin("sky", [(0, "#07020f"), (1, "#3a1a5a")]) + rad("moon", [(0, "#ff6a8a"), (1, "#8a1a3a")])
        b = rect(0, 0, W, H, 0, "url(#sky)")
        b += circle(300, 80, 38, "#ff4a6a", op=0.25) + circle(300, 80, 28, "url(#moon)")
        b += poly([(60, 250), (60, 130), (80, 110), (100, 130), (100, 160), (150, 160), (150, 100), (175, 70),
                   (200, 100), (200, 160), (250, 160), (250, 120), (270, 100), (290, 120), (290, 250)], "#140a24", OL, 3)
        for x, y in ((80, 140), (175, 110), (270, 130), (120, 190), (225, 190)):
            b += rect(x - 4, y - 6, 8, 12, 2, "#ffd040", op=0.85)
        b += hills(245, 14, "#0c0618", 81)
        for _ in range(4):
            x, y = rnd.uniform(30, 370), rnd.uniform(200, 260)
            b += ellipse(round(x, 1), round(y, 1), 4, 3, "#ff3a5a") + ellipse(round(x + 12, 1), round(y, 1), 4, 3, "#ff3a5a")
        edge = PURPLE
    return frame_and_badge(n, b, defs, edge)


for n in range(1, 9):
    put(f"Select/world_{n}.svg", world(n))


# ---------------------------------------------------------------- paging arrows, small buttons
def arrow(direction):
    defs = lin("ar", [(0, "#ffd27a"), (1, "#ff8a1f")])
    pts = [(46, 10), (18, 40), (46, 70), (46, 54), (66, 54), (66, 26), (46, 26)]
    if direction == "right":
        pts = [(80 - x, y) for x, y in pts]
    b = circle(40, 42, 36, "#0a0f24", op=0.6)
    b += circle(40, 40, 36, "#1c2650", "#9ab4ff", 3)
    b += poly([(x, y + 2) for x, y in pts], OL) + poly(pts, "url(#ar)", OL, 3)
    b += path("M24,22 Q40,10 56,22", None, WHITE, 2.5, op=0.35)
    return svg(80, 80, b, defs)


put("Select/arrow_left.svg", arrow("left"))
put("Select/arrow_right.svg", arrow("right"))



def lock():
    # where the right arrow would be while the next world is still locked: a round dim plate (the
    # arrows' shape, so it reads as the place of one) with a padlock on it
    defs = lin("lk", [(0, "#dfe6f0"), (1, "#8a98ab")])
    b = circle(40, 42, 36, "#0a0f24", op=0.6)
    b += circle(40, 40, 36, "#1c2650", "#5a6a9a", 3)
    b += path("M28,38 L28,28 Q28,16 40,16 Q52,16 52,28 L52,38", None, OL, 11)
    b += path("M28,38 L28,28 Q28,16 40,16 Q52,16 52,28 L52,38", None, "#c9d3df", 5.5)
    b += rect(20, 36, 40, 30, 7, "url(#lk)", OL, 3)
    b += circle(40, 48, 4.5, OL) + rect(38, 49, 4, 9, 2, OL)
    b += rect(24, 39, 32, 5, 2.5, WHITE, op=0.4)
    return svg(80, 80, b, defs)


put("Select/lock.svg", lock())

put("Select/button_green.svg", A.button("#2fb55a", "#8af0a0", "#1a7a3a", "#d0ffd8"))


def video_icon():
    b = rect(3, 8, 34, 24, 6, "#ffffff", OL, 2.5)
    b += poly([(16, 13), (28, 20), (16, 27)], "#2fb55a", OL, 1.8)
    return svg(40, 40, b)


put("Select/video_icon.svg", video_icon())


def price_button():
    # light, so the price reads in black and in light red alike
    defs = lin("pb", [(0, "#fffaf0"), (1, "#ffe6bf")])
    b = rect(3, 9, 194, 68, 22, "#c87a2a", OL, 3)
    b += rect(3, 3, 194, 66, 22, "url(#pb)", OL, 3)
    b += rect(6, 6, 188, 60, 19, None, ORANGE, 2.5, op=0.8)
    return svg(200, 80, b, defs)


put("Select/price_button.svg", price_button())


def equip_icon():
    # a small shield with a sword: the way into the equipment screen
    defs = lin("sh", [(0, "#8fa6d0"), (1, "#3a4a78")])
    b = path("M32,6 L54,14 L52,36 Q48,52 32,60 Q16,52 12,36 L10,14 Z", "url(#sh)", OL, 3)
    b += path("M32,12 L48,18 L46,36 Q43,48 32,54 Z", WHITE, op=0.15)
    b += g(A.icon_sword(34, STEEL, WHITE, GOLD, BROWN, 2, 4.5), "translate(32 36) rotate(45)")
    return svg(64, 64, b, defs)


put("Select/equip_icon.svg", equip_icon())


# ---------------------------------------------------------------- backdrops and the cover
def select_bg():
    W2, H2 = 540, 960
    defs = (lin("bg", [(0, "#070b1f"), (0.5, "#141c44"), (1, "#0a0f24")]) +
            rad("halo", [(0, "#4a6aff", 0.35), (1, "#4a6aff", 0.0)]) +
            lin("foot", [(0, "#05081a", 0.0), (1, "#05081a", 0.6)]))
    b = rect(0, 0, W2, H2, 0, "url(#bg)")
    rnd = random.Random(5)
    for _ in range(60):
        x, y = rnd.uniform(6, W2 - 6), rnd.uniform(6, H2 - 6)
        b += circle(round(x, 1), round(y, 1), rnd.choice((0.9, 1.2, 1.6)), WHITE, op=round(rnd.uniform(0.25, 0.8), 2))
    for x, y, r in ((60, 90, 6), (470, 300, 5), (90, 700, 4.5), (480, 860, 5)):
        b += sparkle(x, y, r, "#fff6d0", op=0.7)
    b += circle(270, 470, 300, "url(#halo)")
    # a faint turntable ring behind the world picture
    for k in range(16):
        a = math.radians(k * 360 / 16)
        x, y = 270 + 230 * math.cos(a), 470 + 230 * math.sin(a)
        b += rect(round(x - 14, 1), round(y - 14, 1), 28, 28, 6, "#2d3f78", op=0.35)
    # the foot darkens gently under the buttons, with no edge of its own
    b += rect(0, 760, W2, 200, 0, "url(#foot)")
    return svg(W2, H2, b, defs)


put("Select/select_bg.svg", select_bg())


def cover():
    defs = rad("cv", [(0, "#141b3a"), (1, "#03050f")])
    return svg(54, 96, rect(0, 0, 54, 96, 0, "url(#cv)"), defs)


put("Select/cover.svg", cover())


# ---------------------------------------------------------------- title artwork frames
def title_frame(k, count, glow):
    """The ring of the board with the marker on slot k; crossed swords in the middle."""
    S = 200
    C = S / 2
    defs = rad("tg", [(0, GOLD_L, 0.5 * glow), (1, GOLD, 0.0)]) + lin("sl", [(0, "#4265b0"), (1, "#2b4282")])
    b = circle(C, C, 96, "url(#tg)")
    for i in range(count):
        a = math.radians(-90 + i * 360 / count)
        x, y = C + 72 * math.cos(a), C + 72 * math.sin(a)
        lit = i == k % count
        fill = GOLD if lit else "url(#sl)"
        b += rect(round(x - 12, 1), round(y - 12, 1), 24, 24, 6, fill, OL, 2.5)
        if lit:
            b += rect(round(x - 16, 1), round(y - 16, 1), 32, 32, 8, None, GOLD_L, 2.5, op=0.8)
    b += g(A.sword_shape(46), f"translate({C} {C + 6}) rotate(-38)")
    b += g(A.sword_shape(46, guard=RED), f"translate({C} {C + 6}) rotate(38)")
    b += sparkle(C + 36, C - 40, 7 * glow + 2, WHITE, op=0.9)
    return svg(S, S, b, defs)


TITLE_FRAMES = 12
for k in range(TITLE_FRAMES):
    put(f"Select/title_{k}.svg", title_frame(k, TITLE_FRAMES, 1.0))
put("Select/title_idle_0.svg", title_frame(0, TITLE_FRAMES, 0.6))
put("Select/title_idle_1.svg", title_frame(0, TITLE_FRAMES, 1.0))


# ---------------------------------------------------------------- loading bar
def bar_bg():
    b = rect(2, 2, 436, 32, 16, "#0c1024", "#6a84c8", 3)
    b += rect(8, 6, 424, 8, 4, WHITE, op=0.06)
    return svg(440, 36, b)


def bar_fill():
    defs = lin("lf", [(0, "#ffc05a"), (1, "#ff8a1f")], 0, 0, 1, 0)
    b = rect(2, 2, 436, 32, 16, "url(#lf)")
    b += rect(10, 6, 420, 8, 4, WHITE, op=0.35)
    return svg(440, 36, b, defs)


put("Loading/bar_bg.svg", bar_bg())
put("Loading/bar_fill.svg", bar_fill())


# ---------------------------------------------------------------- equipment screen
def equip_panel():
    Wp, Hp = 520, 900
    defs = lin("ep", [(0, "#1c2650"), (1, "#0e1430")])
    b = rect(3, 3, Wp - 6, Hp - 6, 26, "url(#ep)", "#9ab4ff", 3, op=0.96)
    b += rect(10, 10, Wp - 20, Hp - 20, 20, None, "#9ab4ff", 1.5, op=0.35)
    b += rect(30, 84, Wp - 60, 3, 1.5, "#9ab4ff", op=0.4)
    return svg(Wp, Hp, b, defs)


def equip_row():
    Wr, Hr = 490, 104
    defs = lin("er", [(0, "#2a3a78"), (1, "#1a2452")])
    b = rect(2, 4, Wr - 4, Hr - 6, 16, "#070a18")
    b += rect(2, 2, Wr - 4, Hr - 6, 16, "url(#er)", "#6b8ed8", 2)
    b += rect(10, 6, Wr - 20, 7, 3.5, WHITE, op=0.08)
    b += rect(12, 12, 76, 76, 12, "#101634", "#3a4f90", 2)
    return svg(Wr, Hr, b, defs)


put("Select/equip_panel.svg", equip_panel())
put("Select/equip_row.svg", equip_row())


def main():
    for rel, text in sorted(FILES.items()):
        p = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(FILES)} pictures to {os.path.normpath(ART)}")


if __name__ == "__main__":
    main()
