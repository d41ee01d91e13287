#!/usr/bin/env python3
"""Writes every SVG picture of Ring Fight into Assets/Art.

The pictures are rasterised by nanosvg (SDL2_image), so only plain shapes,
paths, groups with transforms, flat colours, opacity and linear/radial
gradients are used: no text, filters, masks or patterns. Gradients are put in
<defs> before the shapes that use them because nanosvg resolves them in order.

Usage: python3 Tools/art/make_art.py [repo_root]
"""
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ART = os.path.join(ROOT, "Assets", "Art")

# Shared palette: dark navy backdrop, bright flat colours, one outline colour.
OL = "#141a33"
NAVY0 = "#0b1026"
NAVY1 = "#141b3a"
NAVY2 = "#1f2b56"
NAVY3 = "#2d3f78"
WHITE = "#ffffff"
GOLD = "#ffc83d"
GOLD_D = "#d9901a"
GOLD_L = "#fff0a0"
GREEN = "#4fd66e"
GREEN_D = "#23964a"
GREEN_L = "#b8f7c6"
RED = "#ee4455"
RED_D = "#a8243a"
RED_L = "#ff9aa8"
BLUE = "#4aa3ff"
BLUE_D = "#2a62c8"
BLUE_L = "#b5dcff"
PURPLE = "#a86bff"
PURPLE_D = "#6a3ac8"
PURPLE_L = "#dcc2ff"
ORANGE = "#ff9a3a"
ORANGE_D = "#d2601a"
TEAL = "#34d8c8"
TEAL_D = "#13948a"
STEEL = "#c9d3df"
STEEL_D = "#8a98ab"
SKIN = "#ffd3a6"
BROWN = "#8a552e"
BROWN_D = "#5a3418"
STONE = "#7d8496"
STONE_D = "#4e5466"


# ---------------------------------------------------------------- helpers
def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def _a(fill=None, stroke=None, sw=None, op=None, extra=""):
    s = ""
    s += f' fill="{fill}"' if fill is not None else ' fill="none"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{sw if sw is not None else 2}" stroke-linejoin="round" stroke-linecap="round"'
    if op is not None:
        s += f' opacity="{op}"'
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, r=0, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}"{_a(fill, stroke, sw, op, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"{_a(fill, stroke, sw, op, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}"{_a(fill, stroke, sw, op, extra)}/>'


def path(d, fill=None, stroke=None, sw=None, op=None, extra=""):
    return f'<path d="{d}"{_a(fill, stroke, sw, op, extra)}/>'


def poly(pts, fill=None, stroke=None, sw=None, op=None, extra=""):
    p = " ".join(f"{x:.2f},{y:.2f}" for x, y in pts)
    return f'<polygon points="{p}"{_a(fill, stroke, sw, op, extra)}/>'


def line(x1, y1, x2, y2, stroke, sw, op=None):
    o = f' opacity="{op}"' if op is not None else ""
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linecap="round"{o}/>')


def oline(x1, y1, x2, y2, color, sw, ow=3):
    """A thick round line with a dark outline (limb, arrow shaft)."""
    return line(x1, y1, x2, y2, OL, sw + 2 * ow) + line(x1, y1, x2, y2, color, sw)


def opath(d, color, sw, ow=3):
    """An open stroked path with a dark outline."""
    return path(d, None, OL, sw + 2 * ow) + path(d, None, color, sw)


def g(body, transform=None, op=None):
    t = f' transform="{transform}"' if transform else ""
    o = f' opacity="{op}"' if op is not None else ""
    return f"<g{t}{o}>{body}</g>"


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    # nanosvg reads unitless gradient coordinates as pixels even in bounding-box units, so use percentages
    c = lambda v: f"{v * 100:g}%"
    return f'<linearGradient id="{id_}" x1="{c(x1)}" y1="{c(y1)}" x2="{c(x2)}" y2="{c(y2)}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{a}"' if a is not None else "") + "/>"
                for o, c, a in [(st + (None,))[:3] for st in stops])
    c = lambda v: f"{v * 100:g}%"
    f = ""
    if fx is not None:
        f = f' fx="{c(fx)}" fy="{c(fy)}"'
    return f'<radialGradient id="{id_}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"{f}>{s}</radialGradient>'


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill=WHITE, op=None):
    """Four-point twinkle."""
    k = r * 0.28
    d = (f"M{cx},{cy - r} Q{cx + k},{cy - k} {cx + r},{cy} Q{cx + k},{cy + k} {cx},{cy + r} "
         f"Q{cx - k},{cy + k} {cx - r},{cy} Q{cx - k},{cy - k} {cx},{cy - r} Z")
    return path(d, fill, op=op)


def glow_def(color, strength=0.6):
    return rad("glow", [(0, color, strength), (0.6, color, strength * 0.5), (1, color, 0.0)])


def pips(n, y=56.5, cx=32, color=GOLD, r=3.2, gap=8.5):
    """Level pips under an icon: none now, the board writes the level as a number on a badge
    (Board/level.svg) instead of dots too small to count."""
    return ""


def dot_pips(n, y=56.5, cx=32, color=GOLD, r=3.2, gap=8.5):
    """n small gold dots centred under an icon."""
    out = ""
    x0 = cx - (n - 1) * gap / 2
    for i in range(n):
        out += circle(round(x0 + i * gap, 2), y, r, color, OL, 1.6)
    return out


FILES = {}


def put(rel, text):
    FILES[rel] = text


# ---------------------------------------------------------------- fighter
def sword_shape(length=40, blade=STEEL, edge="#f4f8fc", guard=GOLD, grip=BROWN, sw=2.5):
    """Sword with the grip centre at the origin and the blade pointing up (-y)."""
    L = length + 8
    b = poly([(-4, -8), (4, -8), (4, -L + 8), (0, -L), (-4, -L + 8)], blade, OL, sw)
    b += line(0, -10, 0, -L + 6, edge, 2)
    b += rect(-2.5, -6, 5, 11, 1.5, grip, OL, 2)
    b += rect(-11, -11, 22, 5, 2.5, guard, OL, 2)
    b += circle(0, 7.5, 3.5, guard, OL, 2)
    return b


def fighter(pose):
    P = {
        "idle": dict(dx=0, bob=0, lean=0, legF=0, legB=0, hand=(82, 86), ang=28, back_hand=(46, 86)),
        "walk": dict(dx=0, bob=-2, lean=4, legF=-26, legB=22, hand=(83, 84), ang=45, back_hand=(44, 80)),
        "attack_1": dict(dx=0, bob=0, lean=-4, legF=-18, legB=16, hand=(56, 19), ang=-74, back_hand=(44, 84)),
        "attack_2": dict(dx=4, bob=2, lean=9, legF=-30, legB=26, hand=(80, 84), ang=96, back_hand=(42, 78)),
    }[pose]
    dx, bob = P["dx"], P["bob"]
    defs = (lin("tunic", [(0, "#5aa0f2"), (1, "#2f60c0")]) +
            lin("cape", [(0, "#ff6262"), (1, "#b8283c")]) +
            rad("skin", [(0, "#ffe2c2"), (1, "#f7bf8a")], cx=0.6, cy=0.45, r=0.6))
    out = ellipse(62 + dx, 121, 28, 4.5, "#000000", op=0.35)

    def leg(hx, ang, dark):
        pants = "#343a5e" if not dark else "#262b48"
        boot = BROWN if not dark else BROWN_D
        s = rect(hx - 5, 92, 10, 19, 3, pants, OL, 2.5)
        s += path(f"M{hx - 6},107 L{hx + 5},107 L{hx + 6},112 L{hx + 12},114 Q{hx + 14},120 {hx + 9},120 "
                  f"L{hx - 6},120 Z", boot, OL, 2.5)
        return g(s, f"rotate({ang} {hx} 94)")

    legs_off = f"translate({dx} {min(bob, 0) * 0.5})"
    out += g(leg(54, P["legB"], True) + leg(66, P["legF"], False), legs_off)

    body = ""
    # cape flowing behind (to the left)
    flow = {"idle": 0, "walk": 6, "attack_1": 2, "attack_2": 10}[pose]
    body += path(f"M50,66 Q{34 - flow},78 {32 - flow},{104 - flow * 0.6} L{40 - flow * 0.5},{100 - flow * 0.3} "
                 f"L46,104 L56,96 Z", "url(#cape)", OL, 2.5)
    # back arm
    bx, by = P["back_hand"]
    body += oline(52, 72, bx, by, "#2f60c0", 8, 2.5) + circle(bx, by, 4.5, "#f7bf8a", OL, 2)
    # torso
    body += path("M45,68 Q60,61 75,68 L78,96 Q60,101 42,96 Z", "url(#tunic)", OL, 3)
    body += path("M53,66 L60,76 L67,66", None, "#ffffff", 2, op=0.5)
    body += rect(43, 87, 35, 7, 2, BROWN, OL, 2) + rect(58, 86, 8, 9, 2, GOLD, OL, 2)
    # wind-up: the raised sword arm goes behind the head
    hx, hy = P["hand"]
    sw_ = g(sword_shape(38), f"translate({hx} {hy}) rotate({P['ang']})")
    arm = oline(67, 72, hx, hy, "#3a74d6", 8, 2.5) + circle(hx, hy, 5, "url(#skin)", OL, 2.2)
    if pose == "attack_1":
        body += sw_ + arm
    # head
    body += circle(61, 45, 21, "url(#skin)", OL, 3)
    # hair: swept back, spiky fringe, covering the back of the head
    body += path("M40,50 C34,30 48,18 62,20 C76,18 86,28 83,40 L76,35 L77,42 L69,33 L66,40 L60,33 "
                 "C54,40 50,46 48,58 C44,58 41,55 40,50 Z", "#8a4522", OL, 3)
    body += path("M44,30 C50,24 58,22 64,23", None, "#c2713f", 2.5)
    # headband with tails
    body += path("M42,36 Q62,28 82,36", None, OL, 7) + path("M42,36 Q62,28 82,36", None, RED, 4)
    body += path(f"M42,36 Q{32 - flow * 0.6},{34 + flow * 0.2} {26 - flow},{40} M42,37 Q{34 - flow * 0.5},{42} {30 - flow},{48}",
                 None, OL, 6) + \
        path(f"M42,36 Q{32 - flow * 0.6},{34 + flow * 0.2} {26 - flow},{40} M42,37 Q{34 - flow * 0.5},{42} {30 - flow},{48}",
             None, RED, 3)
    # face
    angry = pose.startswith("attack")
    for ex in (64, 75):
        body += ellipse(ex, 48, 2.8, 4.2, OL) + circle(ex + 0.9, 46.4, 1.1, WHITE)
    if angry:
        body += line(60, 41, 67, 43, OL, 2.2) + line(72, 43, 79, 41, OL, 2.2)
        body += path("M67,57 Q71,60 75,57 Z", "#8a2a2a", OL, 1.6)
    else:
        body += path("M67,56 Q71,59 75,56", None, OL, 2)
    body += ellipse(79, 54, 3, 2, "#ff8a8a", op=0.55) + ellipse(60, 54, 3, 2, "#ff8a8a", op=0.45)
    # sword and front arm
    if pose != "attack_1":
        body += sw_ + arm
    out += g(body, f"translate({dx} {bob}) rotate({P['lean']} 60 100)")

    if pose == "attack_2":
        # sword swoosh in front of the hero
        out = path("M62,18 Q136,34 104,118 Q118,52 62,18 Z", "#fff6c0", op=0.85) + out
        out += path("M70,16 Q132,30 112,104", None, WHITE, 2.5, op=0.9)
        out += sparkle(116, 40, 7, GOLD_L) + sparkle(122, 74, 5, WHITE)
    if pose == "attack_1":
        out += path("M34,36 Q40,18 56,12", None, WHITE, 2.5, op=0.6)
        out += path("M28,48 Q32,30 44,20", None, WHITE, 2, op=0.4)
    if pose == "walk":
        out += line(14, 100, 26, 100, WHITE, 2.5, op=0.4) + line(8, 110, 22, 110, WHITE, 2.5, op=0.3)
    return svg(128, 128, out, defs)


for pose in ("idle", "walk", "attack_1", "attack_2"):
    put(f"Fighter/fighter_{pose}.svg", fighter(pose))


# ---------------------------------------------------------------- enemies (facing left)
def slime(attack):
    defs = rad("slime", [(0, "#c4ff8a"), (0.55, "#6fdc5a"), (1, "#2f9e48")], cx=0.4, cy=0.35, r=0.7)
    out = ellipse(64, 120, 40, 5, "#000000", op=0.35)
    if not attack:
        body = "M22,117 C20,84 38,50 64,50 C90,50 108,84 106,117 Q64,124 22,117 Z"
        out += path(body, "url(#slime)", OL, 3)
        out += path("M84,112 Q86,122 90,116", "#55c550", OL, 2)
        out += ellipse(46, 68, 9, 5, WHITE, op=0.55, extra='transform="rotate(-30 46 68)"')
        out += circle(58, 62, 2.5, WHITE, op=0.6)
        for ex in (46, 68):
            out += ellipse(ex, 86, 7, 9, WHITE, OL, 2.5) + ellipse(ex - 2.5, 88, 3.6, 5, OL) + circle(ex - 3.5, 86, 1.3, WHITE)
        out += path("M50,102 Q57,108 64,102", None, OL, 2.5)
        out += ellipse(36, 100, 4, 2.5, "#ff9a9a", op=0.5) + ellipse(80, 100, 4, 2.5, "#ff9a9a", op=0.5)
    else:
        # squashed and lunging to the left, mouth wide open
        body = "M10,112 C6,84 28,58 56,58 C88,58 116,78 118,117 Q60,126 10,112 Z"
        out += path(body, "url(#slime)", OL, 3)
        out += ellipse(34, 74, 9, 5, WHITE, op=0.55, extra='transform="rotate(-25 34 74)"')
        for ex in (36, 58):
            out += ellipse(ex, 82, 6.5, 7.5, WHITE, OL, 2.5) + ellipse(ex - 3, 84, 3.2, 4, OL)
        out += line(29, 71, 42, 76, OL, 3) + line(52, 76, 65, 71, OL, 3)
        out += path("M22,96 Q40,90 60,96 Q54,116 36,114 Q24,110 22,96 Z", "#7a1d2e", OL, 2.5)
        out += poly([(28, 96), (32, 103), (36, 95)], WHITE) + poly([(46, 94), (50, 101), (54, 95)], WHITE)
        out += ellipse(42, 108, 8, 3.5, "#ff6a80")
        for y in (70, 86, 102):
            out += line(108 - (y % 3) * 2, y, 124, y, WHITE, 2.5, op=0.5)
        out += circle(10, 100, 3, "#6fdc5a", OL, 1.5) + circle(6, 88, 2, "#6fdc5a", OL, 1.2)
    return svg(128, 128, out, defs)


def goblin(attack):
    defs = (rad("gskin", [(0, "#a6e36a"), (1, "#4f9a36")], cx=0.4, cy=0.4, r=0.7) +
            lin("rag", [(0, "#9a6a3a"), (1, "#6a4424")]))
    SK = "url(#gskin)"
    out = ellipse(66, 121, 28, 4.5, "#000000", op=0.35)
    # legs and feet pointing left
    for hx, d in ((58, False), (72, True)):
        c = "#4f9a36" if not d else "#3d7a2a"
        out += rect(hx - 4, 98, 8, 16, 3, c, OL, 2.5)
        out += path(f"M{hx + 5},112 L{hx - 9},112 Q{hx - 14},120 {hx - 6},120 L{hx + 5},120 Z", BROWN_D, OL, 2.5)
    # back arm
    out += oline(76, 78, 86, 94, "#3d7a2a", 7, 2.5) + circle(86, 95, 5, "#4f9a36", OL, 2)
    # body: ragged tunic
    out += path("M50,72 Q65,64 80,72 L86,100 L80,97 L75,103 L69,98 L63,104 L57,98 L51,103 L46,98 Z", "url(#rag)", OL, 3)
    out += line(52, 86, 82, 86, BROWN_D, 3) + rect(60, 83, 6, 6, 1.5, "#c0c8d6", OL, 1.5)
    # head with big ears
    out += path("M46,44 L18,34 L40,58 Z", SK, OL, 3) + path("M84,44 L108,30 L90,58 Z", SK, OL, 3)
    out += path("M42,46 L28,40 L40,54 Z", "#e89a9a", op=0.6) + path("M88,46 L100,38 L90,54 Z", "#e89a9a", op=0.6)
    out += circle(64, 50, 22, SK, OL, 3)
    # nose pointing left
    out += path("M50,52 Q38,56 44,62 Q50,62 54,58 Z", "#5aa83c", OL, 2.5)
    if attack:
        out += line(48, 38, 60, 44, OL, 3.5) + line(68, 44, 80, 38, OL, 3.5)
    else:
        out += line(48, 40, 59, 42, OL, 3) + line(69, 42, 80, 40, OL, 3)
    for ex in (54, 74):
        out += ellipse(ex, 48, 5.5, 5, "#ffe85a", OL, 2) + ellipse(ex - 2, 48.5, 2, 3.4, OL)
    if attack:
        out += path("M50,62 Q62,58 74,62 Q70,74 60,74 Q52,72 50,62 Z", "#6a1a22", OL, 2.5)
        out += poly([(54, 62), (57, 67), (60, 61)], WHITE) + poly([(66, 61), (69, 67), (72, 62)], WHITE)
    else:
        out += path("M54,64 Q64,70 76,63", None, OL, 2.5) + poly([(58, 65.5), (61, 70), (63, 66.5)], WHITE, OL, 1.2)
    # front arm with a spiked club
    if not attack:
        hx, hy, ang = 40, 84, -20
    else:
        hx, hy, ang = 30, 80, -100
    club = (path("M-3.5,4 L-5,-22 Q0,-36 5,-22 L3.5,4 Z", "#a4723e", OL, 2.5) +
            poly([(-5, -20), (-10, -23), (-5, -26)], "#e6e6e6", OL, 1.5) +
            poly([(5, -24), (10, -27), (5, -30)], "#e6e6e6", OL, 1.5) +
            poly([(-2, -32), (0, -39), (2, -32)], "#e6e6e6", OL, 1.5) +
            rect(-4, -4, 8, 7, 2, BROWN_D, OL, 1.5))
    out += g(club, f"translate({hx} {hy}) rotate({ang})")
    out += oline(54, 76, hx, hy, "#4f9a36", 7, 2.5) + circle(hx, hy, 5.5, SK, OL, 2)
    if attack:
        out = path("M10,30 Q-2,70 24,100 Q6,70 24,34 Z", "#fff6c0", op=0.8) + out
        out += sparkle(12, 94, 6, GOLD_L)
    return svg(128, 128, out, defs)


def wolf(attack):
    defs = (lin("fur", [(0, "#9aa9cc"), (1, "#5d6a92")]) +
            lin("belly", [(0, "#dfe6f5"), (1, "#b6c2dc")]))
    F = "url(#fur)"
    out = ellipse(66, 121, 42, 4.5, "#000000", op=0.35)
    body = ""
    if not attack:
        legs = [(46, 0, "#5d6a92"), (58, 0, "#4a5578"), (86, 0, "#5d6a92"), (98, 0, "#4a5578")]
    else:
        legs = [(42, 52, "#5d6a92"), (52, 44, "#4a5578"), (90, -36, "#5d6a92"), (100, -30, "#4a5578")]
    for lx, la, c in sorted(legs, key=lambda t: t[2] != "#4a5578"):
        body += g(rect(lx - 5, 86, 10, 30, 4, c, OL, 2.5) +
                  path(f"M{lx - 8},112 Q{lx - 9},120 {lx - 2},120 L{lx + 5},120 L{lx + 5},112 Z", "#3a4262", OL, 2),
                  f"rotate({la} {lx} 90)")
    # tail
    body += path("M102,78 Q122,70 120,50 Q116,62 104,66 Z", F, OL, 3)
    # torso
    body += path("M38,80 Q40,62 66,64 Q96,60 108,76 Q112,96 94,100 L52,100 Q36,98 38,80 Z", F, OL, 3)
    body += path("M46,94 Q70,104 92,96 Q80,92 60,92 Z", "url(#belly)", op=0.9)
    body += path("M64,66 L70,60 L74,67 L80,60 L84,67", None, "#cfd8ee", 2.5, op=0.7)
    # head with snout pointing left
    head = ""
    head += poly([(40, 50), (44, 28), (54, 46)], F, OL, 3) + poly([(44, 44), (45, 34), (50, 44)], "#e89a9a")
    head += poly([(54, 48), (62, 30), (66, 52)], "#5d6a92", OL, 3)
    if not attack:
        head += path("M30,62 Q28,46 48,44 Q66,44 66,60 Q64,74 48,76 L24,74 Q12,72 12,66 Q14,60 30,62 Z", F, OL, 3)
        head += path("M14,68 Q22,72 34,70", None, OL, 2)
        head += ellipse(12, 64, 4, 3.2, OL)
        head += path("M30,66 Q40,74 48,72 Q40,76 26,74 Z", "url(#belly)")
        head += ellipse(40, 56, 4.5, 3.5, "#ffd23a", OL, 1.8) + ellipse(38.5, 56.5, 1.6, 2.6, OL)
        head += line(34, 50, 45, 53, OL, 2.5)
    else:
        # jaws wide open
        head += path("M30,58 Q28,42 48,42 Q66,42 66,58 Q62,66 48,64 L30,62 Q12,60 8,56 Q10,50 30,58 Z", F, OL, 3)
        head += path("M30,66 L10,74 Q14,84 32,78 Q50,78 56,68 Z", "#4a5578", OL, 3)
        head += path("M10,58 L30,62 L48,64 L56,68 L32,76 L12,72 Z", "#7a1d2e")
        head += poly([(16, 59), (19, 66), (22, 60)], WHITE, OL, 1) + poly([(26, 61), (29, 68), (32, 62)], WHITE, OL, 1)
        head += poly([(18, 74), (21, 68), (24, 73)], WHITE, OL, 1) + poly([(28, 75), (31, 69), (34, 74)], WHITE, OL, 1)
        head += ellipse(8, 54, 3.6, 3, OL)
        head += ellipse(40, 52, 4.5, 3.2, "#ffd23a", OL, 1.8) + ellipse(38.5, 52.5, 1.6, 2.4, OL)
        head += line(32, 44, 46, 50, OL, 3)
    if not attack:
        body += head
        out += body
    else:
        out += g(body + head, "rotate(-10 64 96) translate(-4 0)")
        for y in (58, 74, 90):
            out += line(112 + (y % 4), y, 126, y, WHITE, 2.5, op=0.5)
    return svg(128, 128, out, defs)


def golem(attack):
    defs = (lin("rock", [(0, "#a1a8bb"), (1, "#5a6074")]) +
            lin("rockd", [(0, "#858ca0"), (1, "#474c5e")]) +
            rad("lava", [(0, "#fff3a0"), (0.5, "#ffaa3a"), (1, "#ff5a1a")]) +
            lin("crystal", [(0, "#f0d8ff"), (1, "#9a5aff")]))
    R, RD = "url(#rock)", "url(#rockd)"
    out = ellipse(64, 121, 54, 5.5, "#000000", op=0.4)
    # legs
    out += path("M36,96 L58,96 L60,120 L32,120 Z", RD, OL, 3) + path("M70,96 L92,96 L96,120 L68,120 Z", RD, OL, 3)
    # back arm (right side), hanging
    out += path("M94,44 Q116,48 118,70 L118,96 L100,98 L96,70 Z", RD, OL, 3)
    out += path("M96,94 Q96,86 106,86 Q122,86 122,98 Q122,110 108,110 Q96,110 96,102 Z", RD, OL, 3)
    # torso
    out += path("M26,44 Q30,26 64,26 Q98,26 102,44 L98,96 Q64,104 30,96 Z", R, OL, 3.5)
    # lava cracks and a rune in the chest
    out += path("M48,52 L56,62 L52,72 L60,84", None, "#ff7a2a", 4) + path("M48,52 L56,62 L52,72 L60,84", None, "#ffd36a", 1.8)
    out += path("M84,50 L76,60 L82,70", None, "#ff7a2a", 4) + path("M84,50 L76,60 L82,70", None, "#ffd36a", 1.8)
    out += circle(68, 66, 9, "url(#lava)", OL, 2.5) + poly(star_pts(68, 66, 6, 2.5, 4, -90), "#fffbe0")
    # moss
    out += path("M30,40 Q40,30 52,34 Q60,28 70,33 Q64,38 54,38 Q42,42 30,40 Z", "#5fbf5a", OL, 2)
    # shoulder crystals (boss crown)
    for x, y, h, a in ((34, 32, 18, -20), (44, 28, 22, -5), (88, 30, 20, 15)):
        out += g(poly([(-5, 0), (0, -h), (5, 0), (0, 4)], "url(#crystal)", OL, 2), f"translate({x} {y}) rotate({a})")
    # head
    out += path("M42,16 Q44,6 64,6 Q84,6 86,16 L84,34 Q64,40 44,34 Z", R, OL, 3.5)
    if not attack:
        out += poly([(46, 22), (58, 24), (56, 30), (46, 28)], "url(#lava)", OL, 2)
        out += poly([(66, 24), (78, 22), (78, 28), (68, 30)], "url(#lava)", OL, 2)
        out += line(46, 18, 58, 21, OL, 3) + line(67, 21, 80, 18, OL, 3)
    else:
        out += poly([(44, 20), (58, 24), (56, 30), (44, 27)], "url(#lava)", OL, 2)
        out += poly([(66, 24), (80, 20), (80, 27), (68, 30)], "url(#lava)", OL, 2)
        out += line(44, 15, 58, 22, OL, 3.5) + line(67, 22, 82, 15, OL, 3.5)
        out += path("M54,33 L74,33 L70,37 L58,37 Z", "#ff7a2a", OL, 2)
    # front arm (left side): hanging or punching left
    if not attack:
        out += path("M34,44 Q12,48 10,70 L10,96 L28,98 L32,70 Z", R, OL, 3)
        out += path("M6,98 Q6,86 18,86 Q32,86 32,98 Q32,112 18,112 Q6,112 6,98 Z", R, OL, 3)
        out += line(12, 96, 28, 96, OL, 2) + line(12, 103, 28, 103, OL, 2)
    else:
        out += path("M34,46 Q20,44 14,56 L10,66 L28,74 L34,62 Z", R, OL, 3)
        out += path("M4,56 Q4,44 16,44 Q30,44 30,58 Q30,72 16,72 Q4,72 4,62 Z", R, OL, 3)
        out += line(10, 50, 10, 66, OL, 2) + line(17, 50, 17, 66, OL, 2)
        for x, y in ((2, 40), (0, 58), (2, 76)):
            out += line(x, y, x - 8, y + (y - 58) * 0.4, "#ffd36a", 3)
        out += sparkle(6, 58, 9, "#ffe9a0")
    # lava glow at the edges of the stones
    out += path("M30,96 Q64,104 98,96", None, "#ff7a2a", 2, op=0.7)
    return svg(128, 128, out, defs)


for name, fn in (("slime", slime), ("goblin", goblin), ("wolf", wolf), ("golem", golem)):
    put(f"Enemy/{name}_idle.svg", fn(False))
    put(f"Enemy/{name}_attack.svg", fn(True))


# ---------------------------------------------------------------- board
def cell():
    defs = lin("cell", [(0, "#4265b0"), (1, "#2b4282")])
    b = rect(2, 3, 60, 60, 11, "#101634")
    b += rect(2, 1, 60, 59, 11, "url(#cell)", "#6b8ed8", 2)
    b += rect(7, 5, 50, 6, 3, WHITE, op=0.12)
    b += rect(5, 5, 54, 52, 8, None, "#1d2c5e", 1.5, op=0.6)
    return svg(64, 64, b, defs)


def block():
    """The stone row inside the ring: scenery, not a cell. Flat, sunken and dim, with no rim a
    cell has, so the eye reads the ring around it."""
    b = rect(0, 0, 64, 64, 4, "#161a2b")
    b += rect(0, 0, 64, 5, 2, "#0b0d18", op=0.9)
    # a low wall of uneven stones, dark on dark
    for x, y, w, h in ((3, 9, 26, 15), (31, 8, 30, 16), (2, 27, 17, 15), (21, 27, 24, 14), (47, 26, 15, 16),
                       (4, 45, 30, 15), (36, 45, 25, 15)):
        b += rect(x, y, w, h, 4, "#262b40", "#10121e", 1.5)
        b += rect(x + 2, y + 1.5, w - 4, 2.5, 1.2, "#3a4060", op=0.5)
    # moss
    b += ellipse(14, 44, 7, 2.5, "#2e5a3a", op=0.7) + ellipse(50, 25, 6, 2, "#2e5a3a", op=0.6)
    return svg(64, 64, b)


def arrow(direction):
    """The ring's walking direction between two cells: a small gold chevron."""
    pts = {"right": "M6,4 L14,10 L6,16", "left": "M14,4 L6,10 L14,16", "down": "M4,6 L10,14 L16,6",
           "up": "M4,14 L10,6 L16,14"}[direction]
    return svg(20, 20, path(pts, None, OL, 6.5) + path(pts, None, GOLD_L, 3.2))


def landing():
    """A slot the marker can reach this turn: a soft ring inside the cell and a badge for the count."""
    b = rect(5, 5, 54, 54, 10, None, TEAL, 3, op=0.85)
    b += rect(5, 5, 54, 54, 10, TEAL, op=0.14)
    b += circle(15, 15, 11, NAVY0, TEAL, 2.5)
    return svg(64, 64, b)


def select():
    b = rect(3, 3, 58, 58, 12, None, "#fff3a0", 7, op=0.35)
    b += rect(4, 4, 56, 56, 11, None, GOLD, 4)
    b += rect(4, 4, 56, 56, 11, None, WHITE, 1.5, op=0.8)
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = 3 if sx == 0 else 61
        y = 3 if sy == 0 else 61
        ddx = 14 if sx == 0 else -14
        ddy = 14 if sy == 0 else -14
        b += path(f"M{x},{y + ddy} L{x},{y} L{x + ddx},{y}", None, OL, 8) + \
            path(f"M{x},{y + ddy} L{x},{y} L{x + ddx},{y}", None, "#fff6c0", 4.5)
    return svg(64, 64, b)


put("Board/cell.svg", cell())
put("Board/block.svg", block())
put("Board/select.svg", select())
for _d in ("right", "left", "up", "down"):
    put("Board/arrow_" + _d + ".svg", arrow(_d))
put("Board/landing.svg", landing())


def level_badge():
    """The badge a slot value's level is written on, under its icon."""
    return svg(24, 18, rect(1, 1, 22, 16, 7, NAVY0, GOLD, 1.8, op=0.92))


put("Board/level.svg", level_badge())


# ---------------------------------------------------------------- slot value icons
def plus_shape(cx, cy, arm, thick, fill, sw=3):
    a, t = arm, thick / 2
    pts = [(cx - t, cy - a), (cx + t, cy - a), (cx + t, cy - t), (cx + a, cy - t), (cx + a, cy + t), (cx + t, cy + t),
           (cx + t, cy + a), (cx - t, cy + a), (cx - t, cy + t), (cx - a, cy + t), (cx - a, cy - t), (cx - t, cy - t)]
    return poly(pts, fill, OL, sw)


def heart_path(cx, cy, s):
    # heart about 2s wide, centred on (cx, cy)
    return (f"M{cx},{cy + s * 0.95} C{cx - s * 0.3},{cy + s * 0.7} {cx - s * 1.05},{cy + s * 0.2} {cx - s * 1.05},{cy - s * 0.3} "
            f"C{cx - s * 1.05},{cy - s * 0.85} {cx - s * 0.45},{cy - s * 1.05} {cx},{cy - s * 0.55} "
            f"C{cx + s * 0.45},{cy - s * 1.05} {cx + s * 1.05},{cy - s * 0.85} {cx + s * 1.05},{cy - s * 0.3} "
            f"C{cx + s * 1.05},{cy + s * 0.2} {cx + s * 0.3},{cy + s * 0.7} {cx},{cy + s * 0.95} Z")


def fist_shape():
    """The attribute's clenched fist, drawn in a 32x32 box (the top bar's icon and the slots that raise it)."""
    f = rect(7, 11, 19, 16, 5, "#f2b482", OL, 2.2)
    for i, x in enumerate((8, 13, 18, 23)):
        f += rect(x - 0.5, 5 + (i == 0) * 1.5, 5.5, 10, 2.7, SKIN, OL, 1.8)
    f += path("M6,16 Q6,12 10,13 L20,16 Q22,19 19,20 L9,20 Q6,20 6,16 Z", SKIN, OL, 1.8)
    f += rect(9, 25, 15, 5, 2, GREEN, OL, 1.8)
    return f


def add_icon(level):
    # the attribute's fist with a green plus: this slot raises your attribute (attack and life)
    greens = ["#3fbf5e", "#4fd66e", "#5ee27c", "#74f08e", "#9cffb0"]
    defs = glow_def("#9cffb0", 0.35 + 0.1 * level)
    b = ""
    if level >= 2:
        b += circle(30, 27, 25 + level, "url(#glow)")
    b += g(fist_shape(), "translate(6 4) scale(1.3)")
    b += circle(48, 40, 11 + level * 0.4, greens[level], OL, 2.5)
    b += plus_shape(48, 40, 7 + level * 0.3, 4.6, WHITE, 1.8)
    if level == 4:
        b += sparkle(54, 10, 5) + sparkle(10, 44, 4)
    b += pips(level + 1)
    return svg(64, 64, b, defs)


def up_arrow(cx, cy, w, h, fill, sw=2.5):
    # arrow pointing up with its tip at (cx, cy)
    hw = w / 2
    sh = w * 0.22
    return poly([(cx, cy), (cx + hw, cy + h * 0.5), (cx + sh, cy + h * 0.5), (cx + sh, cy + h), (cx - sh, cy + h),
                 (cx - sh, cy + h * 0.5), (cx - hw, cy + h * 0.5)], fill, OL, sw)


def icon_sword(length, blade, edge, guard, grip, sw=2.5, width=5):
    """Diagonal sword for 64 px icons: grip bottom-left, tip top-right, centred at the origin."""
    L = length
    body = (poly([(-width, -6), (width, -6), (width, -L + 8), (0, -L), (-width, -L + 8)], blade, OL, sw) +
            line(0, -8, 0, -L + 6, edge, 2) +
            rect(-3, -4, 6, 12, 2, grip, OL, 2) +
            rect(-12, -10, 24, 6, 3, guard, OL, 2) +
            circle(0, 10.5, 4, guard, OL, 2))
    return body


def attack_icon(level):
    cfg = [
        dict(blade="#b9c3d0", edge="#e6ecf3", guard="#8a6038", grip=BROWN_D, L=38),
        dict(blade="#e9f0f8", edge="#ffffff", guard="#aab6c6", grip="#3a4a6a", L=40),
        dict(blade="#ffd447", edge="#fff6b8", guard="#d98c12", grip="#7a2a2a", L=41),
        dict(blade="#8fd6ff", edge="#e8f8ff", guard="#2a5ad0", grip="#1a2a5a", L=42),
        dict(blade="#cfa2ff", edge="#f6ecff", guard="#6a2ad0", grip="#2a1050", L=43),
    ][level]
    defs = (lin("fl", [(0, "#e0f6ff"), (0.5, "#59b4ff"), (1, "#2a6aff")]) +
            rad("aura", [(0, "#e8c8ff", 0.9), (1, "#8a3aff", 0.0)]))
    b = ""
    if level == 3:
        flame = ("M-12,-4 Q-14,-22 -7,-30 Q-9,-40 0,-52 Q4,-40 8,-38 Q10,-30 12,-32 Q16,-18 12,-4 Z")
        b += path(flame, "url(#fl)", OL, 2)
    if level == 4:
        b += circle(0, -18, 30, "url(#aura)")
    b += icon_sword(cfg["L"], cfg["blade"], cfg["edge"], cfg["guard"], cfg["grip"], width=4.5 + level * 0.3)
    gem = [None, "#4aa3ff", "#ee4455", "#bdf0ff", "#ff7ae0"][level]
    if gem:
        b += circle(0, -7, 2.6, gem, OL, 1.2)
    out = g(b, "translate(30 34) rotate(45)")
    if level >= 2:
        out += sparkle(48, 10, 4 + level)
    if level == 4:
        out += sparkle(12, 14, 4, PURPLE_L) + sparkle(54, 40, 3.5, PURPLE_L)
    out += pips(level + 1)
    return svg(64, 64, out, defs)


def add_enemy_attack():
    b = g(icon_sword(38, "#ff7a86", "#ffd0d6", "#7a1a2a", "#3a0a12", width=4.5), "translate(28 34) rotate(45)")
    b += up_arrow(48, 6, 18, 26, "#ff3a4a", 2.5)
    return svg(64, 64, b)


def hourglass(cx, cy, s, sand=GOLD):
    """Hourglass about 2s tall centred on (cx, cy)."""
    w = s * 0.78
    top, bot = cy - s, cy + s
    glass = (f"M{cx - w},{top + 3} L{cx + w},{top + 3} Q{cx + w},{cy - s * 0.35} {cx + 2},{cy} "
             f"Q{cx + w},{cy + s * 0.35} {cx + w},{bot - 3} L{cx - w},{bot - 3} "
             f"Q{cx - w},{cy + s * 0.35} {cx - 2},{cy} Q{cx - w},{cy - s * 0.35} {cx - w},{top + 3} Z")
    o = path(glass, "#dff2ff", OL, 2.5, op=1)
    # sand: a small heap in the top, a pile in the bottom, a thin falling stream
    o += path(f"M{cx - w * 0.55},{cy - s * 0.42} L{cx + w * 0.55},{cy - s * 0.42} Q{cx + w * 0.3},{cy - s * 0.1} {cx},{cy} "
              f"Q{cx - w * 0.3},{cy - s * 0.1} {cx - w * 0.55},{cy - s * 0.42} Z", sand)
    o += path(f"M{cx - w * 0.85},{bot - 4} Q{cx},{cy + s * 0.25} {cx + w * 0.85},{bot - 4} Z", sand)
    o += line(cx, cy, cx, bot - 6, sand, 1.6)
    o += rect(cx - w - 4, top, 2 * w + 8, 5, 2.5, BROWN, OL, 2) + rect(cx - w - 4, bot - 5, 2 * w + 8, 5, 2.5, BROWN, OL, 2)
    o += path(f"M{cx - w + 3},{top + 7} Q{cx - w + 3},{cy - s * 0.3} {cx - 3},{cy - 3}", None, WHITE, 1.6, op=0.8)
    return o


def attack_time_icon(level):
    b = ""
    if level >= 2:
        b += circle(32, 27, 26, "url(#glow)")
    b += hourglass(32, 27, 20)
    if level >= 1:
        # a small clock-hand arc showing the delay grow
        b += path("M50,12 A10,10 0 0,1 56,28", None, OL, 5) + path("M50,12 A10,10 0 0,1 56,28", None, BLUE_L, 2.5)
        b += poly([(52, 26), (60, 26), (56, 32)], BLUE_L, OL, 1.5)
    b += pips(level + 1)
    return svg(64, 64, b, glow_def("#9ad8ff", 0.3 + 0.15 * level))


def add_enemy_hp():
    defs = rad("eh", [(0, "#ff9aba"), (1, "#b0203e")], cx=0.35, cy=0.3, r=0.75)
    b = path(heart_path(30, 34, 20), "url(#eh)", OL, 3)
    b += ellipse(20, 24, 5, 3, WHITE, op=0.5, extra='transform="rotate(-30 20 24)"')
    # little horns mark it as the enemy's
    b += poly([(14, 20), (8, 6), (20, 14)], "#3a1a4a", OL, 2) + poly([(46, 20), (52, 6), (40, 14)], "#3a1a4a", OL, 2)
    b += circle(48, 46, 11, "#7a1030", OL, 2.5) + plus_shape(48, 46, 7, 4.5, WHITE, 1.8)
    return svg(64, 64, b, defs)


def coin(cx, cy, r, sw=2.5):
    o = circle(cx, cy, r, GOLD_D, OL, sw)
    o += circle(cx, cy - r * 0.08, r * 0.84, GOLD)
    o += circle(cx, cy - r * 0.08, r * 0.55, None, GOLD_D, max(1.2, r * 0.14))
    o += path(f"M{cx - r * 0.55},{cy - r * 0.5} Q{cx - r * 0.2},{cy - r * 0.85} {cx + r * 0.2},{cy - r * 0.75}",
              None, GOLD_L, max(1.2, r * 0.15))
    return o


def coin_side(cx, cy, rx, ry, sw=2.2):
    """Coin seen from the side for stacks."""
    return (rect(cx - rx, cy - ry, 2 * rx, ry * 2 + 5, ry, GOLD_D, OL, sw) +
            ellipse(cx, cy, rx, ry, GOLD, OL, sw) + ellipse(cx, cy, rx * 0.6, ry * 0.55, None, GOLD_D, 1.4))


def add_money():
    b = ""
    for i in range(4):
        b += coin_side(20, 48 - i * 6, 13, 4.5)
    for i in range(2):
        b += coin_side(44, 50 - i * 6, 12, 4.2)
    b += coin(40, 22, 13)
    b += sparkle(54, 10, 5) + sparkle(10, 14, 3.5, GOLD_L)
    return svg(64, 64, b)


def footprint(cx, cy, s, ang, fill=WHITE, op=None, stroke=None):
    o = ellipse(0, 2, 3.2 * s, 4.6 * s, fill, stroke, 1.5) + ellipse(0, -5.6 * s, 2.4 * s, 2.2 * s, fill, stroke, 1.5)
    return g(o, f"translate({cx} {cy}) rotate({ang})", op)


def right_arrow(x0, x1, cy, thick, head, fill, sw=2.5):
    t = thick / 2
    return poly([(x0, cy - t), (x1 - head, cy - t), (x1 - head, cy - head * 0.8), (x1, cy), (x1 - head, cy + head * 0.8),
                 (x1 - head, cy + t), (x0, cy + t)], fill, OL, sw)


def move_icon(back):
    b = ""
    b += footprint(14, 44, 1.0, 80, "#b8c8ff", 0.8) + footprint(26, 50, 1.0, 100, "#b8c8ff", 0.8)
    b += footprint(38, 44, 1.0, 80, "#b8c8ff", 0.8) + footprint(50, 50, 1.0, 100, "#b8c8ff", 0.8)
    col = TEAL if not back else ORANGE
    b += right_arrow(8, 58, 24, 11, 14, col, 2.5)
    b += line(12, 21, 40, 21, WHITE, 2, op=0.6)
    if back:
        b = g(b, "translate(64 0) scale(-1 1)")
    return svg(64, 64, b)


def mult_icon(level):
    # the attribute's fist on a violet disc with a gold times badge: this slot multiplies it
    discs = ["#6a3ac8", "#7a46dc", "#8a54ee", "#9c66ff"]
    b = ""
    if level >= 2:
        b += circle(30, 27, 27, "url(#glow)")
    b += circle(28, 26, 21, discs[level], OL, 2.5)
    b += circle(28, 26, 17, None, PURPLE_L, 1.2, op=0.5)
    b += g(fist_shape(), "translate(11 10) scale(1.05)")
    b += circle(48, 41, 12, GOLD, OL, 2.5)
    t, a = 2.9, 7.5 + level * 0.3
    for ang in (45, -45):
        b += g(rect(-t, -a, 2 * t, 2 * a, t, OL, OL, 3), f"translate(48 41) rotate({ang})")
    for ang in (45, -45):
        b += g(rect(-t, -a, 2 * t, 2 * a, t, "#7a3a00"), f"translate(48 41) rotate({ang})")
    if level == 3:
        b += sparkle(54, 8, 5) + sparkle(8, 46, 4)
    b += pips(level + 1)
    return svg(64, 64, b, glow_def("#d8b8ff", 0.3 + 0.1 * level))


def random_event():
    defs = rad("burst", [(0, "#ffe27a"), (1, "#ff6a3a")], cx=0.5, cy=0.45, r=0.6)
    b = poly(star_pts(32, 32, 30, 21, 10, -90), "url(#burst)", OL, 2.5)
    b += circle(32, 32, 17, "#7a2ad0", OL, 2.5)
    q = "M25,26 C25,17 39,17 39,25 C39,31 32,31 32,37"
    b += path(q, None, OL, 9) + path(q, None, WHITE, 5)
    b += circle(32, 44, 4, WHITE, OL, 2)
    return svg(64, 64, b, defs)


def die(cx, cy, s):
    o = rect(cx - s, cy - s, 2 * s, 2 * s, s * 0.35, WHITE, OL, 2.5)
    for px, py in ((-1, -1), (1, 1), (0, 0), (1, -1), (-1, 1)):
        o += circle(cx + px * s * 0.5, cy + py * s * 0.5, s * 0.17, OL)
    return o


def random_move():
    b = ""
    # two curved arrows chasing each other around a die
    arc1 = "M12,26 A21,21 0 0,1 48,14"
    arc2 = "M52,38 A21,21 0 0,1 16,50"
    b += path(arc1, None, OL, 9) + path(arc1, None, TEAL, 5)
    b += path(arc2, None, OL, 9) + path(arc2, None, ORANGE, 5)
    b += poly([(44, 6), (56, 16), (42, 22)], TEAL, OL, 2.5)
    b += poly([(20, 58), (8, 48), (22, 42)], ORANGE, OL, 2.5)
    b += g(die(0, 0, 11), "translate(32 32) rotate(12)")
    return svg(64, 64, b)


def shop():
    b = ""
    b += rect(10, 30, 44, 26, 3, "#c8884a", OL, 2.5)
    b += rect(14, 34, 36, 10, 2, "#6a3a1a", OL, 1.5)
    b += coin(22, 38, 4.5, 1.4) + circle(34, 39, 4, "#ee4455", OL, 1.4) + circle(44, 38, 4, "#4aa3ff", OL, 1.4)
    b += rect(8, 44, 48, 6, 2, "#8a552e", OL, 2)
    b += line(14, 30, 14, 14, OL, 4) + line(50, 30, 50, 14, OL, 4)
    # striped awning with scalloped edge
    stripes = ""
    for i in range(6):
        c = RED if i % 2 == 0 else WHITE
        x = 6 + i * 52 / 6
        stripes += poly([(x + 4, 8), (x + 4 + 52 / 6, 8), (x + 52 / 6, 22), (x, 22)], c)
    b += stripes
    b += path("M10,8 L54,8 L58,22 L6,22 Z", None, OL, 2.5)
    sc = "M6,22"
    for i in range(6):
        x = 6 + i * 52 / 6
        sc += f" Q{x + 52 / 12:.2f},30 {x + 52 / 6:.2f},22"
    b += path(sc + " Z", RED, OL, 2.5)
    b += coin(52, 52, 8, 2)
    return svg(64, 64, b)


def transmit():
    defs = rad("portal", [(0, "#ffffff"), (0.3, "#7af0ff"), (0.7, "#7a3aff"), (1, "#2a1060")])
    b = ellipse(32, 32, 26, 26, "url(#portal)", OL, 3)
    # spiral arms
    for k, col in ((0, WHITE), (120, "#c8f8ff"), (240, "#e0c8ff")):
        d = "M32,32"
        for i in range(1, 26):
            a = math.radians(k + i * 18)
            r = i * 0.95
            d += f" L{32 + r * math.cos(a):.2f},{32 + r * math.sin(a):.2f}"
        b += path(d, None, col, 2.6, op=0.85)
    b += sparkle(54, 10, 5, "#c8f8ff") + sparkle(10, 54, 4, "#e0c8ff")
    return svg(64, 64, b, defs)


for lv in range(5):
    put(f"SlotValue/Add_{lv}.svg", add_icon(lv))
    put(f"SlotValue/Attack_{lv}.svg", attack_icon(lv))
for lv in range(4):
    put(f"SlotValue/AddEnemyAttackTime_{lv}.svg", attack_time_icon(lv))
    put(f"SlotValue/Multiplication_{lv}.svg", mult_icon(lv))
put("SlotValue/AddEnemyAttack_0.svg", add_enemy_attack())
put("SlotValue/AddEnemyHp_0.svg", add_enemy_hp())
put("SlotValue/AddMoney_0.svg", add_money())
put("SlotValue/Move_0.svg", move_icon(False))
put("SlotValue/Move_1.svg", move_icon(True))
put("SlotValue/RandomGameEvent_0.svg", random_event())
put("SlotValue/RandomMove_0.svg", random_move())
put("SlotValue/Shop_0.svg", shop())
put("SlotValue/Transmit_0.svg", transmit())


# ---------------------------------------------------------------- buffs (48x48 round)
def buff_base(bg, ring):
    defs = rad("bb", [(0, ring), (1, bg)], cx=0.5, cy=0.35, r=0.7)
    return defs, circle(24, 24, 22, "url(#bb)", OL, 2.5) + circle(24, 24, 19, None, WHITE, 1.5, op=0.35)


def buff(i):
    if i == 0:
        defs, b = buff_base("#14502e", "#2f9a58")
        b += up_arrow(24, 8, 26, 30, "#6af58e", 2.5)
        b += line(20, 22, 20, 34, WHITE, 2, op=0.5)
    elif i == 1:
        defs, b = buff_base("#5a1420", "#b8283c")
        b += g(icon_sword(30, "#ff6a7a", "#ffd0d6", "#ffc83d", BROWN_D, 2.2, 4), "translate(21 27) rotate(45) scale(0.85)")
        b += up_arrow(36, 6, 12, 16, "#ffd23a", 2)
    elif i == 2:
        defs, b = buff_base("#5a4210", "#b08a20")
        b += coin(20, 20, 12, 2.2)
        b += footprint(26, 39, 1.2, 45, WHITE, stroke=OL) + footprint(39, 31, 1.2, 45, WHITE, stroke=OL)
    elif i == 3:
        defs, b = buff_base("#142e5a", "#2a5ab0")
        sh = "M24,7 L38,12 Q38,32 24,41 Q10,32 10,12 Z"
        b += path(sh, "#b8d4ff", OL, 2.5)
        b += path("M24,11 L34,15 Q34,30 24,37 Z", "#6aa0f0")
        b += path("M24,14 L24,34", None, OL, 1.5, op=0.4)
    elif i == 4:
        defs, b = buff_base("#3a2a5a", "#6a50a0")
        b += path("M8,36 Q8,30 14,30 L32,30 Q40,30 40,36 L40,38 L10,38 Q8,38 8,36 Z", "#b8e08a", OL, 2)
        b += line(13, 30, 11, 20, OL, 2) + line(17, 30, 17, 20, OL, 2)
        b += circle(11, 19, 2, OL) + circle(17, 19, 2, OL)
        b += circle(29, 24, 11, "#e0905a", OL, 2.5)
        sp = "M29,24"
        for k in range(1, 20):
            a = math.radians(k * 30)
            r = k * 0.45
            sp += f" L{29 + r * math.cos(a):.2f},{24 + r * math.sin(a):.2f}"
        b += path(sp, None, "#7a3a1a", 2)
    else:
        defs, b = buff_base("#2a2d36", "#5a5f6e")
        # blunted sword snapped in two, the tip falling away
        b += g(poly([(-4.5, -2), (4.5, -2), (4.5, -15), (1.5, -12), (-1, -17), (-4.5, -13)], "#a4acba", OL, 2) +
               rect(-2.5, 2, 5, 8, 2, "#4a4f5e", OL, 1.8) + rect(-10, -3, 20, 5, 2.5, "#6a707e", OL, 1.8) +
               circle(0, 12, 3, "#6a707e", OL, 1.5), "translate(19 30) rotate(18)")
        b += g(poly([(-4.5, 3), (-1.5, -1), (1, 3), (4.5, 0), (4.5, -7), (0, -13), (-4.5, -7)], "#a4acba", OL, 2),
               "translate(31 15) rotate(48)")
        b += g(up_arrow(0, 0, 12, 14, "#ff5a6a", 2), "translate(37 42) scale(1 -1)")
    return svg(48, 48, b, defs)


for i in range(6):
    put(f"Buff/buff_{i}.svg", buff(i))


# ---------------------------------------------------------------- equipment (64x64)
def equip(i):
    defs = ""
    b = ""
    if i == 0:
        boot = "M16,10 L34,10 L34,38 L50,42 Q56,44 56,50 L56,54 L14,54 L14,40 Z"
        b += path(boot, "#9a5a2e", OL, 3)
        b += rect(14, 46, 42, 8, 3, BROWN_D, OL, 2.5)
        b += rect(14, 10, 22, 7, 2, "#c27a3e", OL, 2)
        b += line(18, 24, 30, 24, "#e0a060", 2) + line(18, 31, 30, 31, "#e0a060", 2)
        b += path("M36,16 Q46,8 52,12 Q46,14 44,20 Q40,18 36,22 Z", WHITE, OL, 2)
        b += coin(48, 30, 9, 2)
    elif i == 1:
        defs = lin("blade", [(0, "#ffffff"), (1, "#9fb2c8")], 0, 0, 1, 0)
        b += g(icon_sword(50, "url(#blade)", "#ffffff", GOLD, "#3a2a6a", 2.5, 5.5) + circle(0, -7, 2.8, RED, OL, 1.2),
               "translate(26 40) rotate(45)")
        b += sparkle(50, 12, 8) + sparkle(40, 24, 4)
    elif i == 2:
        defs = lin("plate", [(0, "#dfe8f5"), (1, "#7d8fae")])
        body = "M14,12 L24,8 Q32,14 40,8 L50,12 L56,26 L48,30 L48,56 Q32,60 16,56 L16,30 L8,26 Z"
        b += path(body, "url(#plate)", OL, 3)
        b += path("M24,8 Q32,20 40,8", None, OL, 2.5)
        b += line(32, 18, 32, 54, "#6a7a98", 2)
        b += path("M20,34 Q32,38 44,34", None, "#6a7a98", 2) + path("M20,44 Q32,48 44,44", None, "#6a7a98", 2)
        b += circle(32, 26, 4, BLUE, OL, 1.8)
        b += path("M18,16 L22,28", None, WHITE, 2, op=0.7)
    elif i == 3:
        defs = rad("cg", [(0, "#f0c8ff"), (0.5, "#a040ff"), (1, "#3a0a6a")])
        b += circle(32, 34, 24, "#6a2ad0", op=0.18)
        b += path("M14,6 Q32,40 50,6", None, "#c8a040", 2.5)
        for k in range(7):
            t = k / 6
            x = (1 - t) ** 2 * 14 + 2 * (1 - t) * t * 32 + t * t * 50
            y = (1 - t) ** 2 * 6 + 2 * (1 - t) * t * 40 + t * t * 6
            b += circle(round(x, 1), round(y, 1), 2.2, GOLD, OL, 1)
        b += poly([(32, 22), (46, 38), (32, 58), (18, 38)], "url(#cg)", OL, 3)
        b += ellipse(32, 38, 6, 4, "#ffe27a", OL, 1.5) + ellipse(32, 38, 1.8, 3.6, OL)
        b += path("M10,46 Q6,40 10,34", None, PURPLE_L, 2, op=0.7) + path("M54,46 Q58,40 54,34", None, PURPLE_L, 2, op=0.7)
        b += g(up_arrow(0, 0, 12, 14, "#ff4a5a", 2), "translate(52 60) scale(1 -1)")
    elif i == 4:
        defs = lin("ring", [(0, "#fff0a0"), (1, "#d9901a")])
        b += ellipse(32, 40, 19, 16, None, OL, 11) + ellipse(32, 40, 19, 16, None, "url(#ring)", 6)
        b += path("M16,36 Q20,28 26,26", None, WHITE, 2, op=0.8)
        b += poly([(32, 14), (42, 22), (38, 32), (26, 32), (22, 22)], "#4fd66e", OL, 2.5)
        b += poly([(32, 17), (38, 22), (32, 27)], "#b8f7c6")
        b += path("M32,14 Q32,6 38,4", None, GREEN_D, 2.5)
        b += path("M36,6 Q46,2 48,8 Q42,12 36,6 Z", GREEN, OL, 1.8)
        b += path("M33,8 Q24,2 20,8 Q26,12 33,8 Z", GREEN, OL, 1.8)
        b += up_arrow(54, 30, 12, 16, GREEN, 2)
    elif i == 5:
        defs = lin("glove", [(0, "#fff0a0"), (1, "#d9901a")])
        hand = ("M18,56 L18,34 Q14,26 12,22 Q10,16 16,16 Q20,18 22,26 L22,12 Q22,8 26,8 Q30,8 30,12 L30,24 "
                "L30,8 Q30,4 34,4 Q38,4 38,8 L38,24 L38,10 Q38,6 42,6 Q46,6 46,10 L46,28 L46,18 Q46,14 50,14 "
                "Q54,14 54,18 L54,40 Q54,50 46,56 Z")
        b += path(hand, "url(#glove)", OL, 3)
        b += rect(16, 50, 32, 10, 3, "#b06a10", OL, 2.5)
        b += line(30, 24, 30, 32, GOLD_D, 2) + line(38, 24, 38, 32, GOLD_D, 2) + line(46, 28, 46, 34, GOLD_D, 2)
        b += coin(48, 44, 9, 2)
        b += sparkle(12, 40, 4.5)
    else:
        defs = lin("shield", [(0, "#8fa6d0"), (1, "#3a4a78")])
        for a in range(0, 360, 45):
            ra = math.radians(a)
            cx, cy = 32 + 24 * math.cos(ra), 32 + 24 * math.sin(ra)
            tx, ty = 32 + 31 * math.cos(ra), 32 + 31 * math.sin(ra)
            px, py = -math.sin(ra) * 5, math.cos(ra) * 5
            b += poly([(cx + px, cy + py), (tx, ty), (cx - px, cy - py)], "#dfe6f0", OL, 2)
        b += circle(32, 32, 24, "url(#shield)", OL, 3)
        b += circle(32, 32, 17, None, "#c0cce0", 2.5)
        b += coin(32, 32, 10, 2)
        b += path("M16,22 Q20,14 28,12", None, WHITE, 2, op=0.6)
    return svg(64, 64, b, defs)


for i in range(7):
    put(f"Equipment/equip_{i}.svg", equip(i))


# ---------------------------------------------------------------- UI
def background():
    W, H = 540, 960
    defs = (lin("sky", [(0, "#070b1f"), (0.55, "#16204a"), (1, "#2c3a78")]) +
            lin("ground", [(0, "#3a4a8a"), (0.35, "#2a3668"), (1, "#1a2248")]) +
            lin("lower", [(0, "#121a3a"), (1, "#0a0f24")]) +
            rad("moon", [(0, "#fffbe6"), (0.7, "#fff0b0"), (1, "#e8d080")]) +
            rad("moonglow", [(0, "#fff6c8", 0.35), (1, "#fff6c8", 0.0)]) +
            lin("hill1", [(0, "#24306a"), (1, "#1c2654")]) +
            lin("hill2", [(0, "#2e3d80"), (1, "#24316a")]))
    b = rect(0, 0, W, 330, 0, "url(#sky)")
    # stars
    import random
    rnd = random.Random(7)
    for _ in range(46):
        x, y = rnd.uniform(6, W - 6), rnd.uniform(8, 210)
        r = rnd.choice((0.9, 1.1, 1.4, 1.8))
        b += circle(round(x, 1), round(y, 1), r, WHITE, op=round(rnd.uniform(0.35, 0.9), 2))
    for x, y, r in ((72, 60, 6), (300, 40, 5), (480, 170, 4.5), (190, 120, 4)):
        b += sparkle(x, y, r, "#fff6d0", op=0.85)
    b += circle(430, 92, 70, "url(#moonglow)")
    b += circle(430, 92, 34, "url(#moon)")
    b += circle(418, 82, 6, "#e8d69a", op=0.6) + circle(442, 104, 4.5, "#e8d69a", op=0.6) + circle(440, 78, 3, "#e8d69a", op=0.5)
    # far mountains and hills
    b += path("M0,250 L60,196 L110,230 L180,170 L250,226 L300,200 L370,240 L430,186 L500,224 L540,206 L540,300 L0,300 Z",
              "url(#hill1)")
    b += path("M180,170 L200,186 L188,184 L176,196 L166,184 Z M430,186 L446,200 L434,198 L424,206 L416,198 Z",
              "#c8d4ff", op=0.35)
    b += path("M0,272 Q90,236 180,262 Q280,290 360,256 Q450,226 540,260 L540,310 L0,310 Z", "url(#hill2)")
    # arena pillars at both sides
    for x in (18, 492):
        b += rect(x, 206, 30, 96, 4, "#34427e", OL, 2) + rect(x - 4, 198, 38, 12, 3, "#44549a", OL, 2)
        b += line(x + 10, 214, x + 10, 296, "#2a3668", 3) + line(x + 20, 214, x + 20, 296, "#2a3668", 3)
    # the ground band where the fighters stand
    b += rect(0, 296, W, 90, 0, "url(#ground)")
    b += rect(0, 294, W, 5, 0, "#5a6cb8")
    b += rect(0, 299, W, 3, 0, "#8a9ce0", op=0.35)
    for i, x in enumerate(range(-20, W + 40, 60)):
        b += line(x, 302, x - 30 + (i % 2) * 8, 384, "#1f2a58", 2, op=0.7)
    b += line(0, 336, W, 336, "#1f2a58", 2, op=0.6)
    # small tufts on the edge
    for x in (40, 130, 240, 350, 455, 515):
        b += path(f"M{x},296 L{x + 4},286 L{x + 7},296 L{x + 11},288 L{x + 14},296 Z", "#4a7a9a", op=0.8)
    # calm lower part for the board and panels
    b += rect(0, 384, W, H - 384, 0, "url(#lower)")
    b += rect(0, 380, W, 6, 0, "#0a0f24")
    b += rect(0, 386, W, 2, 0, "#3a4a8a", op=0.5)
    return svg(W, H, b, defs)


def button(main, light, dark, edge):
    defs = lin("bt", [(0, light), (1, main)])
    b = rect(3, 9, 194, 68, 22, dark, OL, 3)
    b += rect(3, 3, 194, 66, 22, "url(#bt)", OL, 3)
    b += rect(14, 9, 172, 18, 9, WHITE, op=0.28)
    b += rect(6, 6, 188, 60, 19, None, edge, 1.5, op=0.6)
    return svg(200, 80, b, defs)


def panel():
    defs = lin("pn", [(0, "#1c2650"), (1, "#0e1430")])
    b = rect(3, 3, 394, 294, 24, "url(#pn)", "#9ab4ff", 3, op=0.9)
    b += rect(10, 10, 380, 280, 18, None, "#9ab4ff", 1.5, op=0.35)
    return svg(400, 300, b, defs)


def status_panel():
    # behind an enemy's health, attack and countdown: dark enough for white text over the moon
    b = rect(2, 2, 196, 96, 22, "#0b1026", "#6a84c8", 2, op=0.86)
    return svg(200, 100, b)


def hint_panel():
    b = rect(2, 2, 356, 66, 33, "#0e1430", "#6a84c8", 2.5, op=0.88)
    b += rect(14, 8, 332, 10, 5, WHITE, op=0.07)
    return svg(360, 70, b)


def ui_icons():
    put("UI/coin.svg", svg(32, 32, coin(16, 16, 13, 2.2)))
    # attribute: a clenched fist, attack and life in one
    fist = fist_shape() + sparkle(27, 24, 4, GOLD_L)
    put("UI/attribute.svg", svg(32, 32, fist))
    put("UI/attack_icon.svg", svg(32, 32, g(icon_sword(27, "#ff5a6a", "#ffd0d6", RED_D, BROWN_D, 2, 4.2), "translate(13 19) rotate(45) scale(0.9)")))
    put("UI/timer_icon.svg", svg(32, 32, hourglass(16, 16, 13.5)))
    put("UI/hp_bar_bg.svg", svg(160, 18, rect(1, 1, 158, 16, 8, "#0c1024", OL, 2) + rect(3, 3, 154, 6, 3, WHITE, op=0.06)))
    put("UI/hp_bar_fill.svg", svg(160, 18, rect(2, 2, 156, 14, 7, "url(#hp)") + rect(6, 4, 148, 4, 2, WHITE, op=0.3),
                                  lin("hp", [(0, "#e8283e"), (1, "#ff7ab0")], 0, 0, 1, 0)))
    put("UI/hp_bar_effect.svg", svg(160, 18, rect(2, 2, 156, 14, 7, "#fff3b0")))
    put("UI/white.svg", svg(8, 8, rect(0, 0, 8, 8, 0, WHITE)))
    # the close control of a panel: a round red button, unlike any slot picture
    cross = ""
    for ang in (45, -45):
        cross += g(rect(-3, -11, 6, 22, 3, WHITE, OL, 2), f"translate(20 20) rotate({ang})")
    for ang in (45, -45):
        cross += g(rect(-3, -11, 6, 22, 3, WHITE), f"translate(20 20) rotate({ang})")
    put("UI/close.svg", svg(40, 40, circle(20, 20, 18, RED, OL, 2.5) + circle(20, 17, 13, RED_L, op=0.25) + cross))
    ring = circle(28, 28, 25, None, OL, 6) + circle(28, 28, 25, None, GOLD, 3.5) + circle(28, 28, 25, None, GOLD_L, 1.2, op=0.8)
    put("UI/buff_frame.svg", svg(56, 56, ring))
    # a key's cap, shown on a button in the desktop game: a light key with a darker front edge
    put("UI/keycap.svg", svg(40, 32, rect(1.5, 3, 37, 27.5, 6, "#9aa3b8", OL, 2) + rect(1.5, 1.5, 37, 25, 6, "#f2f4fa", OL, 2)
                                    + rect(6, 4.5, 28, 6, 3, WHITE, op=0.7)))
    # the ring around the entry the arrow keys (or a controller's D-pad) are on
    put("UI/focus.svg", svg(100, 60, rect(3, 3, 94, 54, 14, None, OL, 6) + rect(3, 3, 94, 54, 14, None, GOLD, 3.5)
                                     + rect(3, 3, 94, 54, 14, None, GOLD_L, 1.2, op=0.8)))
    # on a buy button the money does not cover: a coin struck through, told by shape, not by colour alone
    put("UI/no_money.svg", svg(32, 32, coin(16, 16, 12, 2.2) + line(5, 27, 27, 5, OL, 6.5) + line(5, 27, 27, 5, "#ee4455", 3.5)))


put("UI/background.svg", background())
put("UI/button.svg", button("#ff8a1f", "#ffc05a", "#b8520e", "#ffe0a0"))
put("UI/button_blue.svg", button("#2f7ae8", "#7ac0ff", "#1a4aa0", "#c8e4ff"))
# what a button looks like while it cannot be used (an upgrade the money does not cover)
put("UI/button_grey.svg", button("#5a6378", "#7d8699", "#363c4c", "#9aa3b8"))
put("UI/panel.svg", panel())
put("UI/hint_panel.svg", hint_panel())
put("UI/status_panel.svg", status_panel())


def guide_arrow(direction):
    # the pointer of a guide page towards what it explains; drawn pointing left, then turned
    b = poly([(2, 20), (30, 4), (30, 36)], GOLD, OL, 2.5) + poly([(9, 20), (26, 10), (26, 16)], GOLD_L, op=0.7)
    if direction == "right":
        return svg(32, 40, g(b, "translate(32 0) scale(-1 1)"))
    if direction == "down":
        return svg(40, 32, g(b, "translate(0 32) rotate(-90)"))
    return svg(32, 40, b)


def burst():
    # behind "击败！" where an enemy falls
    defs = rad("bu", [(0, "#fff6c0"), (0.6, "#ffc83d"), (1, "#ff7a2a")])
    b = poly(star_pts(60, 60, 58, 30, 12, -90), "url(#bu)", OL, 2.5, op=0.9)
    b += poly(star_pts(60, 60, 36, 20, 12, -75), "#fff6d0", op=0.8)
    b += sparkle(18, 20, 7) + sparkle(102, 28, 6) + sparkle(96, 100, 7) + sparkle(22, 96, 5)
    return svg(120, 120, b, defs)


put("UI/burst.svg", burst())


for d in ("left", "right", "down"):
    put(f"UI/guide_arrow_{d}.svg", guide_arrow(d))
ui_icons()


def main():
    for rel, text in sorted(FILES.items()):
        p = os.path.join(ART, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(FILES)} pictures to {os.path.normpath(ART)}")


if __name__ == "__main__":
    main()
