#!/usr/bin/env python3
"""Writes the enemy figures of worlds 2 to 8 into Assets/Art/Enemy, in the style and with the
helpers of make_art.py (which draws the first four: slime, goblin, wolf, golem).

Every figure is 128x128, faces left (the fighter stands there) and has its feet on y = 120 with
a shadow below; floating ones hover over their shadow. Each has an idle and an attack pose.
Over the dark fight background every figure keeps a light body or a bright rim, so it reads.

Usage: python3 Tools/art/make_enemy_art.py [repo_root]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# The helpers and palette of make_art (importing it writes none of its pictures).
from make_art import (OL, WHITE, GOLD, circle, ellipse, g, lin, line, oline, path, poly, rad, rect,  # noqa: E402
                      sparkle, star_pts, svg)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "Assets", "Art", "Enemy")


def shadow(w, op=0.35):
    return ellipse(64, 121, w, 4.5, "#000000", op=op)


def speed_lines(ys, x0=110, x1=126):
    return "".join(line(x0 + (y % 3) * 2, y, x1, y, WHITE, 2.5, op=0.5) for y in ys)


def eye(cx, cy, r, iris, angry=False, brow_dir=1):
    out = ellipse(cx, cy, r, r * 0.9, iris, OL, 2) + ellipse(cx - r * 0.35, cy + r * 0.1, r * 0.38, r * 0.62, OL)
    out += circle(cx - r * 0.5, cy - r * 0.25, r * 0.22, WHITE)
    if angry:
        out += line(cx - r * 1.3, cy - r * 1.5 + brow_dir * 2, cx + r * 1.2, cy - r * 1.0 - brow_dir * 2, OL, 3)
    return out


# ---------------------------------------------------------------- world 2: forest
def treant(attack):
    defs = (lin("bark", [(0, "#b07a48"), (1, "#6a4424")], 0, 0, 1, 0) +
            rad("leaf", [(0, "#9af07a"), (0.6, "#4cb85a"), (1, "#2a7a44")], cx=0.4, cy=0.35, r=0.7))
    out = shadow(38)
    # roots as feet
    out += path("M40,120 Q44,108 52,106 L58,120 Z", "#6a4424", OL, 2.5)
    out += path("M70,120 L74,106 Q84,106 90,120 Z", "#5a3418", OL, 2.5)
    # trunk body
    out += path("M44,112 Q40,80 46,56 L84,56 Q90,80 86,112 Q64,118 44,112 Z", "url(#bark)", OL, 3)
    out += path("M54,64 Q52,84 56,104", None, "#4a2c14", 2.5, op=0.7) + path("M76,66 Q80,86 74,104", None, "#4a2c14", 2.5, op=0.7)
    out += ellipse(72, 92, 5, 7, "#3a2210", OL, 2)  # a knot hole
    # back branch arm
    out += oline(84, 70, 100, 58, "#7a5030", 6, 2.5) + oline(100, 58, 108, 46, "#7a5030", 4, 2)
    out += circle(110, 42, 9, "url(#leaf)", OL, 2)
    # leafy crown
    for cx, cy, r in ((44, 46, 16), (64, 34, 22), (86, 44, 17), (56, 52, 14), (76, 54, 14)):
        out += circle(cx, cy, r, "url(#leaf)", OL, 3)
    for cx, cy in ((50, 30), (78, 26), (90, 40)):
        out += ellipse(cx, cy, 4, 2.4, WHITE, op=0.45, extra=f'transform="rotate(-30 {cx} {cy})"')
    out += circle(70, 40, 3.2, "#ff6a5a", OL, 1.5) + circle(48, 44, 2.8, "#ff6a5a", OL, 1.5)  # berries
    # face in the bark
    if attack:
        out += eye(54, 72, 5, "#ffe85a", True, 1) + eye(72, 72, 5, "#ffe85a", True, -1)
        out += path("M52,84 Q62,80 72,84 Q68,96 60,96 Q54,94 52,84 Z", "#3a1a10", OL, 2.5)
        out += poly([(56, 84), (58, 89), (61, 84)], "#e8d8b0") + poly([(64, 84), (66, 89), (69, 84)], "#e8d8b0")
    else:
        out += eye(54, 74, 4.5, "#ffe85a") + eye(72, 74, 4.5, "#ffe85a")
        out += path("M54,88 Q62,92 70,88", None, OL, 2.5)
    # front branch arm: hanging, or swiping left with flying leaves
    if attack:
        out += oline(46, 70, 24, 62, "#7a5030", 7, 2.5) + oline(24, 62, 8, 70, "#7a5030", 5, 2)
        out += oline(24, 62, 12, 50, "#7a5030", 4, 2)
        for x, y, a in ((6, 84, 20), (16, 92, -30), (4, 58, 60), (22, 44, -10)):
            out += ellipse(x, y, 5, 2.6, "#6fdc5a", OL, 1.5, extra=f'transform="rotate({a} {x} {y})"')
        out = path("M30,40 Q2,70 22,104 Q12,72 34,46 Z", "#eaffc0", op=0.7) + out
    else:
        out += oline(46, 70, 32, 84, "#7a5030", 6, 2.5) + oline(32, 84, 28, 98, "#7a5030", 4, 2)
        out += oline(32, 84, 22, 86, "#7a5030", 3.5, 2)
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 3: desert
def scorpion(attack):
    defs = lin("shell", [(0, "#ffb45a"), (1, "#c8641e")]) + rad("sting", [(0, "#fff0a0"), (1, "#ff5a3a")])
    S = "url(#shell)"
    out = shadow(46)
    # legs
    for i, x in enumerate((52, 62, 72, 82)):
        out += path(f"M{x},100 Q{x - 6},108 {x - 10 - i},118", None, OL, 6) + path(f"M{x},100 Q{x - 6},108 {x - 10 - i},118", None, "#b8581a", 3)
    # tail: segments curling up over the back; the attack throws it forward
    segs = ([(96, 96), (108, 84), (114, 68), (110, 52), (98, 42)] if not attack else
            [(96, 96), (106, 80), (104, 62), (92, 48), (74, 42)])
    for (x, y), r in zip(segs, (11, 10, 9, 8, 7)):
        out += circle(x, y, r, S, OL, 2.5)
    sx, sy = segs[-1]
    tip = (sx - 16, sy + 4) if not attack else (sx - 20, sy + 14)
    out += path(f"M{sx - 4},{sy - 5} Q{tip[0] + 2},{tip[1] - 10} {tip[0]},{tip[1]} Q{sx - 6},{sy + 2} {sx - 2},{sy + 5} Z",
                "url(#sting)", OL, 2.5)
    if attack:
        out += sparkle(tip[0] - 2, tip[1] + 2, 7, "#fff6c0")
    # body
    out += path("M40,98 Q44,80 68,80 Q96,80 100,98 Q96,108 68,108 Q44,108 40,98 Z", S, OL, 3)
    for x in (58, 70, 82):
        out += path(f"M{x},82 Q{x + 3},94 {x},106", None, "#a04a14", 2, op=0.8)
    out += ellipse(60, 86, 10, 3, WHITE, op=0.35)
    # head and claws
    out += path("M30,96 Q30,84 44,84 L50,92 L44,104 Q30,104 30,96 Z", S, OL, 3)
    out += circle(36, 90, 3, OL) + circle(43, 88, 3, OL)
    out += circle(35, 89, 1, WHITE) + circle(42, 87, 1, WHITE)
    for y, d in ((80, -1), (104, 1)):
        arm_x = 26 if not attack else 18
        out += oline(40, y - d * 4 + 4 * d, arm_x, y + d * 2, "#c8641e", 6, 2.5)
        open_ = 0.0 if not attack else 1.0
        cx, cy = arm_x - 6, y + d * 2
        out += path(f"M{cx + 6},{cy - 6} Q{cx - 12},{cy - 12 - 6 * open_} {cx - 14},{cy - 2 - 4 * open_} L{cx - 2},{cy - 1} Z", S, OL, 2.5)
        out += path(f"M{cx + 6},{cy + 6} Q{cx - 12},{cy + 12 + 6 * open_} {cx - 14},{cy + 2 + 4 * open_} L{cx - 2},{cy + 1} Z", S, OL, 2.5)
    if attack:
        out += speed_lines((70, 86, 100))
    return svg(128, 128, out, defs)


def mummy(attack):
    defs = lin("wrap", [(0, "#f6ecd0"), (1, "#cbb890")]) + rad("glow", [(0, "#d8ffa0"), (1, "#4ac85a")])
    W = "url(#wrap)"
    out = shadow(28)
    # legs
    for x in (56, 72):
        out += rect(x - 6, 96, 12, 22, 4, W, OL, 2.5) + line(x - 6, 104, x + 6, 102, "#a89870", 1.8) + line(x - 6, 111, x + 6, 109, "#a89870", 1.8)
    # body
    lean = 0 if not attack else -6
    body = path("M46,60 Q64,52 82,60 L84,100 Q64,104 46,100 Z", W, OL, 3)
    for y in (66, 74, 82, 90):
        body += path(f"M46,{y} L84,{y - 4}", None, "#a89870", 2)
    body += path("M60,58 L56,100", None, "#a89870", 1.6, op=0.6)
    # back arm
    if not attack:
        body += oline(80, 66, 86, 90, "#e8dcb8", 9, 2.5)
    else:
        body += oline(80, 64, 60, 62, "#e8dcb8", 9, 2.5)
    # head
    body += circle(62, 40, 18, W, OL, 3)
    for y, a in ((30, -8), (38, 6), (46, -4)):
        body += path(f"M44,{y + a * 0.3} Q62,{y - 2} 80,{y - a * 0.3}", None, "#a89870", 2)
    body += ellipse(54, 40, 5, 4, OL) + circle(54, 40, 3, "url(#glow)")
    body += path("M64,36 L78,34 L78,42 L64,44 Z", "#e8dcb8", OL, 2)  # bandage over one eye
    if attack:
        body += path("M50,50 Q58,46 64,50 Q60,56 54,56 Z", "#3a2a20", OL, 2)
    # loose bandage end
    body += path("M80,46 Q96,50 100,62 Q92,56 82,54 Z", W, OL, 2) if not attack else path("M80,46 Q102,40 118,50 Q100,50 82,54 Z", W, OL, 2)
    # front arm reaching left
    if not attack:
        body += oline(50, 66, 30, 74, "#e8dcb8", 9, 2.5) + circle(27, 75, 6, W, OL, 2)
        body += path("M30,76 Q22,88 26,96", None, "#e8dcb8", 3)
    else:
        body += oline(50, 64, 20, 58, "#e8dcb8", 9, 2.5) + circle(16, 57, 6.5, W, OL, 2)
        for y in (50, 57, 64):
            body += line(8, y, 2, y + (y - 57) * 0.6, "#d8ffa0", 2.5)
    out += g(body, f"rotate({lean} 64 110)")
    if attack:
        out += speed_lines((56, 72, 88))
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 4: ice
def yeti(attack):
    defs = (lin("fur", [(0, "#ffffff"), (1, "#bcd4ec")]) + lin("face", [(0, "#8ac8ff"), (1, "#4a8ad8")]) +
            lin("horn", [(0, "#f8f0e0"), (1, "#b8a888")]))
    F = "url(#fur)"
    out = shadow(44)
    # legs and big feet
    for x in (50, 78):
        out += path(f"M{x - 10},96 L{x + 10},96 L{x + 12},116 Q{x},122 {x - 14},118 Z", F, OL, 3)
    # body: a shaggy round mass
    out += path("M32,72 Q30,40 64,38 Q98,40 96,72 Q98,100 82,104 L46,104 Q30,100 32,72 Z", F, OL, 3.5)
    for x, y in ((40, 84), (50, 98), (78, 100), (90, 84), (64, 102)):
        out += path(f"M{x - 4},{y} L{x},{y + 6} L{x + 4},{y}", None, "#9ab8d8", 2)
    # back arm
    if not attack:
        out += path("M90,58 Q110,64 108,96 Q98,100 94,92 Q96,74 86,66 Z", F, OL, 3)
    else:
        out += path("M88,54 Q108,40 104,18 Q94,14 90,22 Q94,38 82,48 Z", F, OL, 3)
        out += circle(98, 16, 9, "#dcebfa", OL, 2.5)
    # face
    out += path("M42,50 Q44,36 62,36 Q80,36 80,52 Q78,68 60,68 Q44,66 42,50 Z", "url(#face)", OL, 3)
    out += path("M44,40 Q40,22 54,18 Q50,28 52,38 Z", "url(#horn)", OL, 2.5) + path("M76,40 Q84,24 74,14 Q74,26 68,36 Z", "url(#horn)", OL, 2.5)
    if attack:
        out += eye(52, 48, 4.5, "#fff06a", True, 1) + eye(68, 48, 4.5, "#fff06a", True, -1)
        out += path("M48,56 Q60,52 72,56 Q68,68 60,68 Q50,66 48,56 Z", "#5a1a3a", OL, 2.5)
        out += poly([(52, 56), (55, 62), (58, 56)], WHITE) + poly([(62, 56), (65, 62), (68, 56)], WHITE)
    else:
        out += eye(52, 49, 4.5, "#fff06a") + eye(68, 49, 4.5, "#fff06a")
        out += path("M52,60 Q60,64 68,60", None, OL, 2.5) + poly([(55, 61), (57, 65), (59, 62)], WHITE, OL, 1)
    # front arm: hanging fist, or two-handed slam raised
    if not attack:
        out += path("M38,58 Q18,64 20,96 Q30,102 34,92 Q32,74 42,66 Z", F, OL, 3)
        out += circle(26, 98, 9, "#dcebfa", OL, 2.5)
    else:
        out += path("M40,54 Q22,40 26,16 Q36,12 40,20 Q38,36 48,46 Z", F, OL, 3)
        out += circle(32, 14, 10, "#dcebfa", OL, 2.5)
        out += sparkle(18, 30, 6, "#e8f6ff") + sparkle(112, 30, 5, "#e8f6ff")
        for x in (10, 20, 30):
            out += poly([(x, 118), (x + 4, 108), (x + 8, 118)], "#bfe6ff", OL, 1.5)
    return svg(128, 128, out, defs)


def ice_wisp(attack):
    defs = (rad("core", [(0, "#ffffff"), (0.5, "#b8ecff"), (1, "#4ab0f0")], cx=0.4, cy=0.35, r=0.7) +
            lin("shard", [(0, "#ffffff"), (1, "#7ac8ff")]))
    out = shadow(24, 0.28)
    bob = 0 if not attack else -4
    body = ""
    # trailing wisps below the floating body
    body += path("M52,86 Q46,100 56,108 Q58,98 62,94 Z", "#a8e0ff", OL, 2, op=0.9)
    body += path("M70,88 Q80,102 70,112 Q68,100 64,94 Z", "#a8e0ff", OL, 2, op=0.9)
    # crystal crown
    for x, y, h, a in ((48, 46, 16, -30), (58, 38, 20, -10), (72, 38, 20, 12), (82, 46, 15, 32)):
        body += g(poly([(-5, 0), (0, -h), (5, 0)], "url(#shard)", OL, 2), f"translate({x} {y}) rotate({a})")
    body += circle(64, 66, 26, "url(#core)", OL, 3)
    body += ellipse(54, 54, 7, 4, WHITE, op=0.7, extra='transform="rotate(-30 54 54)"')
    if attack:
        body += eye(56, 66, 4.5, "#2a62c8", True, 1) + eye(72, 66, 4.5, "#2a62c8", True, -1)
        body += ellipse(62, 80, 6, 4, "#1f2b56", OL, 2)
    else:
        body += eye(56, 67, 4.5, "#2a62c8") + eye(72, 67, 4.5, "#2a62c8")
        body += path("M58,78 Q64,82 70,78", None, OL, 2.2)
        body += ellipse(48, 76, 4, 2.4, "#ff9ad0", op=0.5) + ellipse(80, 76, 4, 2.4, "#ff9ad0", op=0.5)
    out += g(body, f"translate(0 {bob})")
    # orbiting flakes, or an ice shard shot to the left
    if not attack:
        for x, y in ((26, 58), (102, 74), (94, 34)):
            out += poly(star_pts(x, y, 6, 2, 6, -90), WHITE, OL, 1.2)
    else:
        out += g(poly([(0, -6), (-26, 0), (0, 6), (6, 0)], "url(#shard)", OL, 2.5), "translate(28 62)")
        for y in (56, 62, 68):
            out += line(36, y, 50, y, WHITE, 2.5, op=0.6)
        out += sparkle(6, 62, 7, "#e8f6ff")
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 5: volcano
def fire_imp(attack):
    defs = (rad("imp", [(0, "#ff8a6a"), (1, "#c82a2a")], cx=0.4, cy=0.35, r=0.7) +
            rad("fire", [(0, "#fff6b0"), (0.5, "#ffb43a"), (1, "#ff4a1a")], cx=0.5, cy=0.7, r=0.6))
    I = "url(#imp)"
    out = shadow(26)
    # legs with hooves
    for x in (56, 70):
        out += rect(x - 4, 96, 8, 18, 3, "#a8243a", OL, 2.5) + path(f"M{x - 7},114 L{x + 5},114 L{x + 5},120 L{x - 8},120 Z", "#2a1a20", OL, 2)
    # tail with an arrow tip
    out += path("M76,98 Q100,104 102,86 Q104,74 112,72", None, OL, 5) + path("M76,98 Q100,104 102,86 Q104,74 112,72", None, "#c82a2a", 2.5)
    out += poly([(108, 64), (120, 70), (110, 78)], "#c82a2a", OL, 2)
    # wings
    out += path("M74,66 Q100,44 112,54 Q102,58 104,66 Q94,64 90,74 Z", "#7a1a2a", OL, 2.5)
    # body
    out += path("M48,70 Q64,62 80,70 L80,98 Q64,104 48,98 Z", I, OL, 3)
    out += path("M54,82 Q64,86 74,82", None, "#8a1a2a", 2)
    # head with flame hair and horns
    out += path("M46,36 Q48,10 60,18 Q62,4 72,16 Q82,8 82,34 Z", "url(#fire)", OL, 2.5)
    out += circle(64, 46, 17, I, OL, 3)
    out += path("M50,34 Q42,26 44,16 Q50,26 56,30 Z", "#f4e0c0", OL, 2) + path("M78,34 Q86,26 84,16 Q78,26 72,30 Z", "#f4e0c0", OL, 2)
    out += path("M48,48 Q40,50 42,56 Q48,56 52,52 Z", I, OL, 2)  # pointed ear toward the fighter
    if attack:
        out += eye(58, 44, 4, "#fff06a", True, 1) + eye(72, 44, 4, "#fff06a", True, -1)
        out += path("M56,52 Q64,50 72,52 Q70,60 64,60 Q58,60 56,52 Z", "#3a0a14", OL, 2)
    else:
        out += eye(58, 45, 4, "#fff06a") + eye(72, 45, 4, "#fff06a")
        out += path("M57,54 Q65,59 73,53", None, OL, 2.5) + poly([(60, 55.5), (62, 59), (64, 56.5)], WHITE)
    # front arm: a pitchfork held up, or a fireball thrown to the left
    if not attack:
        out += line(36, 24, 36, 112, OL, 5) + line(36, 24, 36, 112, "#8a98ab", 2.5)
        out += path("M28,30 L28,18 M36,28 L36,14 M44,30 L44,18 M28,30 L44,30", None, OL, 5)
        out += path("M28,30 L28,18 M36,28 L36,14 M44,30 L44,18 M28,30 L44,30", None, "#c9d3df", 2.5)
        out += oline(50, 74, 38, 80, "#c82a2a", 7, 2.5) + circle(37, 80, 5, I, OL, 2)
    else:
        out += oline(50, 72, 32, 64, "#c82a2a", 7, 2.5) + circle(30, 63, 5, I, OL, 2)
        out += path("M22,62 Q10,46 -2,60 Q6,64 -2,70 Q10,80 22,66 Z", "url(#fire)", OL, 2.5)
        out += circle(12, 63, 5, "#fff6b0")
        for y in (56, 64, 72):
            out += line(26, y, 40, y + (y - 64) * 0.3, "#ffb43a", 2.5, op=0.8)
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 6: swamp
def toad(attack):
    defs = (rad("toad", [(0, "#b8e070"), (0.6, "#6aa84a"), (1, "#3a6a3a")], cx=0.4, cy=0.3, r=0.75) +
            lin("belly", [(0, "#f4f0b0"), (1, "#c8c070")]))
    T = "url(#toad)"
    out = shadow(44)
    # back legs folded
    out += path("M78,96 Q106,84 108,108 Q104,120 86,120 L76,114 Z", T, OL, 3)
    out += path("M84,120 L110,120 Q114,114 106,112 Z", "#4a7a3a", OL, 2)
    # body
    out += path("M24,96 Q22,66 56,60 Q92,56 100,88 Q104,110 80,116 L40,116 Q24,112 24,96 Z", T, OL, 3.5)
    out += path("M34,100 Q56,116 80,108 Q70,96 50,96 Z", "url(#belly)", OL, 2)
    for x, y, r in ((70, 72, 4), (84, 80, 3.2), (62, 66, 2.6), (90, 96, 3.4), (76, 90, 2.4)):
        out += circle(x, y, r, "#4a8a3a", OL, 1.5)
    # front legs
    out += path("M36,104 L30,120 L46,120 L44,106 Z", "#5a9a4a", OL, 2.5)
    # eyes on top
    for ex in (40, 60):
        out += circle(ex, 58, 10, T, OL, 3)
        if attack:
            out += ellipse(ex - 1, 58, 6, 6, "#ffd23a", OL, 1.8) + rect(ex - 6, 56.5, 10, 3, 1.5, OL)
            out += line(ex - 10, 48 + (ex == 60) * 4, ex + 8, 52 - (ex == 60) * 4, OL, 3)
        else:
            out += ellipse(ex - 1, 58, 6, 6, "#ffd23a", OL, 1.8) + rect(ex - 5, 56.5, 8, 3, 1.5, OL)
    # mouth: a wide smile, or open with the tongue lashing left
    if not attack:
        out += path("M26,80 Q46,92 72,80", None, OL, 3)
        out += ellipse(30, 76, 2, 1.4, OL) + ellipse(38, 74, 2, 1.4, OL)
    else:
        out += path("M24,76 Q46,70 72,78 Q60,98 40,96 Q26,92 24,76 Z", "#6a1a3a", OL, 3)
        out += path("M32,84 Q16,80 6,86", None, OL, 8) + path("M32,84 Q16,80 6,86", None, "#ff6a9a", 5)
        out += circle(6, 86, 6, "#ff6a9a", OL, 2.5)
        for y in (78, 90):
            out += line(12, y, 2, y + (y - 84) * 0.6, WHITE, 2, op=0.6)
    return svg(128, 128, out, defs)


def bog_ghost(attack):
    defs = (lin("sheet", [(0, "#f0fff4"), (1, "#a8e8c8")]) +
            rad("aura", [(0, "#c8ff9a", 0.5), (1, "#c8ff9a", 0.0)]))
    out = shadow(26, 0.25)
    dx = 0 if not attack else -10
    body = circle(64, 66, 44, "url(#aura)")
    # the sheet, its hem rippling above the ground
    body += path("M38,64 Q38,26 66,26 Q94,26 94,64 L96,104 Q90,96 84,104 Q78,96 72,106 Q66,96 60,104 Q54,96 48,104 Q42,96 36,102 Z",
                 "url(#sheet)", OL, 3)
    body += ellipse(52, 40, 8, 5, WHITE, op=0.7, extra='transform="rotate(-30 52 40)"')
    # a mushroom cap on its head and a little lantern
    body += path("M70,30 Q80,14 92,28 Z", "#c84aff", OL, 2.5) + circle(80, 24, 2.4, WHITE, op=0.8)
    if not attack:
        body += ellipse(54, 56, 5, 7, "#3a1a5a") + ellipse(72, 56, 5, 7, "#3a1a5a")
        body += circle(52.5, 54, 1.6, WHITE) + circle(70.5, 54, 1.6, WHITE)
        body += ellipse(63, 72, 5, 4, "#3a1a5a")
        # arm-flaps
        body += path("M40,70 Q26,76 28,86 Q36,80 42,82 Z", "url(#sheet)", OL, 2.5)
    else:
        body += poly([(46, 50), (60, 54), (58, 62), (48, 60)], "#3a1a5a") + poly([(66, 54), (80, 50), (78, 60), (68, 62)], "#3a1a5a")
        body += circle(54, 57, 1.8, "#d8ff6a") + circle(73, 57, 1.8, "#d8ff6a")
        body += path("M50,68 Q64,64 78,68 Q74,88 64,88 Q54,88 50,68 Z", "#3a1a5a", OL, 2.5)
        body += path("M40,66 Q20,58 8,66 Q20,70 22,78 Q32,72 42,78 Z", "url(#sheet)", OL, 2.5)
        for y in (56, 70, 84):
            body += line(102, y, 120, y, WHITE, 2.5, op=0.5)
    out += g(body, f"translate({dx} 0)")
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 7: sky castle
def storm_eagle(attack):
    defs = (lin("feather", [(0, "#ffe4a0"), (1, "#d8903a")]) + lin("wing", [(0, "#b0d8ff"), (1, "#4a7ad8")]) +
            lin("bolt", [(0, "#ffffff"), (1, "#ffe45a")]))
    out = shadow(34)
    # talons on the ground, or raised forward in the dive
    if not attack:
        for x in (56, 70):
            out += line(x, 96, x - 2, 116, OL, 6) + line(x, 96, x - 2, 116, "#ffc83d", 3)
            out += path(f"M{x - 10},120 L{x - 2},114 L{x + 6},120", None, OL, 3)
    # back wing
    if not attack:
        out += path("M76,58 Q110,30 120,46 Q112,52 116,60 Q106,62 108,72 Q94,70 84,80 Z", "url(#wing)", OL, 3)
    else:
        out += path("M80,58 Q104,10 122,14 Q114,24 120,32 Q108,34 110,44 Q98,44 88,62 Z", "url(#wing)", OL, 3)
    # body
    tilt = 0 if not attack else -18
    body = path("M44,70 Q46,48 66,48 Q88,50 90,76 Q90,98 70,102 Q50,100 44,70 Z", "url(#feather)", OL, 3)
    body += path("M54,80 Q66,92 80,84 Q74,96 62,96 Z", "#fff4d0", op=0.8)
    body += path("M86,86 L108,98 L100,90 L112,92 L92,78 Z", "#d8903a", OL, 2.5)  # tail feathers
    # head with a crest and a hooked beak facing left
    body += circle(54, 40, 15, "#ffffff", OL, 3)
    body += path("M58,26 Q66,12 76,18 Q68,20 70,28 Q78,24 80,32 Q70,32 62,34 Z", "url(#wing)", OL, 2.5)
    body += path("M40,38 L24,44 Q26,52 38,48 Z", "#ffc83d", OL, 2.5)
    body += path("M24,44 Q22,48 28,48", None, OL, 2)
    if attack:
        body += eye(48, 37, 4, "#ff5a2a", True, 1)
    else:
        body += eye(48, 38, 4, "#ff5a2a")
    # front wing
    if not attack:
        body += path("M52,60 Q30,62 24,80 Q34,78 34,86 Q44,80 50,86 Q58,74 62,66 Z", "url(#wing)", OL, 3)
    out += g(body, f"rotate({tilt} 64 80)")
    if attack:
        out += path("M48,58 Q14,30 4,40 Q14,46 8,54 Q22,54 20,64 Q34,62 44,72 Z", "url(#wing)", OL, 3)
        for x in (40, 52):
            out += line(x + 10, 98, x - 6, 108, OL, 6) + line(x + 10, 98, x - 6, 108, "#ffc83d", 3)
            out += path(f"M{x - 14},104 L{x - 6},108 L{x - 10},116", None, OL, 3)
        out += poly([(20, 70), (12, 88), (20, 88), (10, 110), (30, 82), (22, 82), (30, 70)], "url(#bolt)", OL, 2)
        out += speed_lines((66, 82, 98), 112, 127)
    return svg(128, 128, out, defs)


def gargoyle(attack):
    defs = (lin("stone", [(0, "#d2cce6"), (1, "#8a84a8")]) + lin("stoned", [(0, "#aaa4c2"), (1, "#6a6488")]) +
            rad("gem", [(0, "#ffffff"), (1, "#4ad8c8")]))
    S, SD = "url(#stone)", "url(#stoned)"
    out = shadow(38)
    # wings behind
    if not attack:
        out += path("M70,50 Q96,20 118,30 Q110,40 116,50 Q104,50 104,62 Q92,58 84,70 Z", SD, OL, 3)
    else:
        out += path("M70,50 Q92,6 120,10 Q110,22 118,34 Q104,34 104,48 Q92,46 84,64 Z", SD, OL, 3)
    # crouching legs
    out += path("M48,94 Q40,104 42,118 L58,118 L58,100 Z", S, OL, 3) + path("M74,94 Q86,104 84,118 L68,118 L70,100 Z", SD, OL, 3)
    for x in (42, 50, 68, 76):
        out += poly([(x, 118), (x + 3, 122), (x + 6, 118)], "#6a6488", OL, 1.5)
    # body
    out += path("M42,70 Q44,52 64,52 Q86,52 88,72 L84,100 Q64,106 46,100 Z", S, OL, 3.5)
    out += path("M54,66 L60,76 L56,86", None, "#6a6488", 2) + path("M78,70 L72,80", None, "#6a6488", 2)
    out += circle(64, 80, 5, "url(#gem)", OL, 2)
    # head with horns and a snout toward the fighter
    out += path("M46,30 Q38,14 48,8 Q46,20 54,26 Z", SD, OL, 2.5) + path("M74,28 Q80,12 92,12 Q82,20 80,30 Z", SD, OL, 2.5)
    out += path("M44,40 Q46,22 64,22 Q82,24 80,42 Q78,56 62,56 L40,54 Q30,52 32,46 Q36,40 44,40 Z", S, OL, 3)
    out += ellipse(35, 47, 2.2, 1.6, OL)
    if attack:
        out += poly([(48, 34), (58, 37), (56, 42), (48, 40)], "#4ad8c8", OL, 1.8) + line(46, 30, 60, 35, OL, 3)
        out += path("M34,50 L58,50 L54,58 L38,58 Z", "#2a2440", OL, 2) + poly([(40, 50), (43, 55), (46, 50)], WHITE) + poly([(50, 50), (53, 55), (56, 50)], WHITE)
    else:
        out += poly([(48, 36), (58, 37), (56, 42), (48, 41)], "#4ad8c8", OL, 1.8)
        out += path("M36,52 Q46,56 56,52", None, OL, 2.5)
    # clawed arm
    if not attack:
        out += oline(48, 70, 36, 90, "#aaa4c2", 8, 2.5)
        for k in range(3):
            out += poly([(30 + k * 5, 92), (32 + k * 5, 100), (35 + k * 5, 92)], "#e8e4f6", OL, 1.5)
    else:
        out += oline(48, 68, 24, 60, "#aaa4c2", 8, 2.5)
        for k in range(3):
            out += g(poly([(0, -3), (-10, 0), (0, 3)], "#e8e4f6", OL, 1.5), f"translate(20 {54 + k * 6}) rotate({-15 + k * 15})")
        for k in range(3):
            out += path(f"M{14 - k * 2},{40 + k * 12} Q{2 - k * 2},{56 + k * 10} {10 - k * 2},{76 + k * 8}", None, "#e8f6ff", 2.5, op=0.8)
    return svg(128, 128, out, defs)


# ---------------------------------------------------------------- world 8: shadow realm
def wraith(attack):
    defs = (lin("cloak", [(0, "#8a6ad8"), (1, "#3a2a78")]) + rad("void", [(0, "#2a0a3a"), (1, "#120622")]) +
            lin("blade", [(0, "#f4f8ff"), (1, "#a8b8e8")]))
    out = shadow(28, 0.3)
    # scythe behind the body when idle
    if not attack:
        out += line(96, 18, 84, 116, OL, 6) + line(96, 18, 84, 116, "#8a552e", 3)
        out += path("M96,18 Q70,6 50,22 Q72,16 94,28 Z", "url(#blade)", OL, 2.5)
    # the cloak, its hem frayed above the ground, with a bright rim so it reads on the night
    out += path("M40,60 Q40,22 66,20 Q92,22 90,60 L96,110 Q88,102 82,112 Q76,102 68,112 Q62,102 54,112 Q48,102 36,110 Z",
                "url(#cloak)", "#e0c8ff", 3)
    out += path("M40,60 Q40,22 66,20 Q92,22 90,60 L96,110 Q88,102 82,112 Q76,102 68,112 Q62,102 54,112 Q48,102 36,110 Z",
                None, OL, 1.2)
    out += path("M56,60 Q60,84 52,104", None, "#2a1a5a", 2.5, op=0.8) + path("M76,62 Q74,86 80,104", None, "#2a1a5a", 2.5, op=0.8)
    # the hood's dark face with burning eyes
    out += path("M48,50 Q48,30 64,30 Q80,30 80,50 Q78,64 64,66 Q50,64 48,50 Z", "url(#void)", OL, 2.5)
    if attack:
        out += poly([(52, 44), (62, 48), (60, 52), (52, 50)], "#ff3a5a") + poly([(66, 48), (76, 44), (76, 50), (68, 52)], "#ff3a5a")
        out += circle(57, 48, 1.6, "#ffd0d8") + circle(71, 48, 1.6, "#ffd0d8")
    else:
        out += ellipse(57, 47, 4, 3, "#ff3a5a") + ellipse(71, 47, 4, 3, "#ff3a5a")
        out += circle(56, 46, 1.4, "#ffd0d8") + circle(70, 46, 1.4, "#ffd0d8")
    # bony hand
    if not attack:
        out += oline(46, 70, 36, 84, "#6a4ac8", 8, 2.5) + circle(34, 86, 5, "#e8e0d0", OL, 2)
    else:
        # the scythe swung down in front, with a trail
        out += path("M92,26 Q40,-4 6,60 Q36,20 88,40 Z", "#c8b8ff", op=0.35)
        out += line(20, 30, 70, 104, OL, 6) + line(20, 30, 70, 104, "#8a552e", 3)
        out += path("M20,30 Q4,54 16,82 Q14,56 30,40 Z", "url(#blade)", OL, 2.5)
        out += oline(48, 70, 44, 72, "#6a4ac8", 8, 2.5) + circle(44, 72, 5, "#e8e0d0", OL, 2)
        out += sparkle(12, 84, 7, "#e8d8ff")
    for x, y in ((30, 30), (104, 60), (24, 104)):
        out += circle(x, y, 2.2, "#c8a8ff", op=0.8)
    return svg(128, 128, out, defs)


def demon_lord(attack):
    defs = (rad("demon", [(0, "#ff6a7a"), (0.6, "#b8203a"), (1, "#6a0a2a")], cx=0.4, cy=0.3, r=0.75) +
            lin("horn2", [(0, "#fff0c0"), (1, "#c8a04a")]) + rad("fire2", [(0, "#fff6b0"), (0.5, "#ff9a3a"), (1, "#c82a8a")]) +
            lin("armor", [(0, "#4a3a7a"), (1, "#221844")]))
    D = "url(#demon)"
    shade = ellipse(64, 121, 54, 5.5, "#000000", op=0.4)
    out = ""
    # cape
    out += path("M34,44 Q14,80 18,118 L110,118 Q114,80 94,44 Z", "#3a1a5a", "#c8a8ff", 2.5)
    # legs in armour
    out += path("M40,94 L60,94 L60,120 L34,120 Z", "url(#armor)", OL, 3) + path("M68,94 L88,94 L94,120 L68,120 Z", "url(#armor)", OL, 3)
    # back arm
    out += path("M92,46 Q112,54 112,80 L108,96 L94,92 L96,72 Z", D, OL, 3)
    # torso with a gold breastplate
    out += path("M30,50 Q34,30 64,30 Q94,30 98,50 L92,98 Q64,106 36,98 Z", D, OL, 3.5)
    out += path("M44,52 Q64,44 84,52 L80,80 Q64,86 48,80 Z", "url(#armor)", GOLD, 2.5)
    out += circle(64, 64, 7, "url(#fire2)", OL, 2) + poly(star_pts(64, 64, 4.5, 2, 4, -90), "#fffbe0")
    # head with great horns and a crown of fire
    out += path("M46,20 Q20,14 20,-2 Q30,10 50,10 Z", "url(#horn2)", OL, 2.5)
    out += path("M82,20 Q108,14 108,-2 Q98,10 78,10 Z", "url(#horn2)", OL, 2.5)
    out += path("M48,14 Q52,0 58,8 Q64,-4 70,8 Q76,0 80,14 Z", "url(#fire2)", OL, 2)
    out += path("M44,22 Q46,8 64,8 Q82,8 84,22 L82,38 Q64,46 46,38 Z", D, OL, 3.5)
    if attack:
        out += poly([(48, 22), (60, 26), (58, 30), (48, 28)], "#ffe45a", OL, 1.8) + poly([(68, 26), (80, 22), (80, 28), (70, 30)], "#ffe45a", OL, 1.8)
        out += line(46, 17, 60, 24, OL, 3.5) + line(68, 24, 82, 17, OL, 3.5)
        out += path("M52,34 L76,34 L72,42 L56,42 Z", "#2a0a14", OL, 2) + poly([(56, 34), (58, 39), (60, 34)], WHITE) + poly([(68, 34), (70, 39), (72, 34)], WHITE)
    else:
        out += poly([(48, 24), (60, 26), (58, 30), (48, 29)], "#ffe45a", OL, 1.8) + poly([(68, 26), (80, 24), (80, 29), (70, 30)], "#ffe45a", OL, 1.8)
        out += line(48, 20, 60, 23, OL, 3) + line(68, 23, 80, 20, OL, 3)
        out += path("M54,36 Q64,40 74,36", None, OL, 2.5) + poly([(56, 37), (58, 41), (60, 38)], WHITE) + poly([(68, 38), (70, 41), (72, 37)], WHITE)
    # front arm: a clawed hand at rest, or a fist of fire thrown forward
    if not attack:
        out += path("M36,46 Q14,54 14,80 L18,96 L32,92 L30,72 Z", D, OL, 3)
        out += circle(22, 98, 8, D, OL, 2.5)
        for k in range(3):
            out += poly([(16 + k * 5, 104), (18 + k * 5, 111), (21 + k * 5, 104)], "#fff0c0", OL, 1.5)
    else:
        out += path("M36,48 Q22,46 14,56 L8,64 L24,74 L32,62 Z", D, OL, 3)
        out += circle(10, 64, 10, "url(#fire2)", OL, 2.5)
        out += path("M4,52 Q-4,64 4,78 Q0,64 10,56 Z", "#ffb43a", op=0.9)
        for x, y in ((2, 44), (0, 64), (4, 84)):
            out += line(x, y, x - 8, y + (y - 64) * 0.4, "#ffd36a", 3)
        out += sparkle(12, 64, 9, "#ffe9a0")
    # drawn large, then fitted into the frame with the feet kept on the ground line
    return svg(128, 128, shade + g(out, "translate(8 16.2) scale(0.875)"), defs)


ENEMIES = (("treant", treant), ("scorpion", scorpion), ("mummy", mummy), ("yeti", yeti), ("ice_wisp", ice_wisp),
           ("fire_imp", fire_imp), ("toad", toad), ("bog_ghost", bog_ghost), ("storm_eagle", storm_eagle),
           ("gargoyle", gargoyle), ("wraith", wraith), ("demon_lord", demon_lord))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in ENEMIES:
        for pose, attack in (("idle", False), ("attack", True)):
            with open(os.path.join(OUT, f"{name}_{pose}.svg"), "w", encoding="utf-8") as f:
                f.write(fn(attack))
    print(f"wrote {2 * len(ENEMIES)} enemy pictures to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
