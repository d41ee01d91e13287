#!/usr/bin/env python3
"""Writes the prop pictures of Ring Fight into Assets/Art/Prop: one icon per prop record and a
frame per grade for the rewards and the shop. Same palette, helpers and nanosvg limits as
make_art.py (plain shapes, flat colours, gradients in <defs> first).

Usage: python3 Tools/art/make_prop_art.py [repo_root]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (OL, WHITE, GOLD, GOLD_D, GOLD_L, GREEN, RED, RED_D, BLUE, BLUE_D, BLUE_L, PURPLE, PURPLE_D,
                      PURPLE_L, TEAL, STEEL, STEEL_D, BROWN, BROWN_D, svg, rect, circle, ellipse, path, poly, line,
                      opath, g, lin, rad, star_pts, sparkle, glow_def, up_arrow, icon_sword, coin)

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ART = os.path.join(ROOT, "Assets", "Art", "Prop")

FILES = {}


def put(name, text):
    FILES[name] = text


# ---------------------------------------------------------------- dice
def die_face(cx, cy, s, n, face=WHITE, pip=OL, sw=2.5):
    """A die of half-size s showing n pips (1 to 6)."""
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}[n]
    o = rect(cx - s, cy - s, 2 * s, 2 * s, s * 0.35, face, OL, sw)
    o += rect(cx - s + 3, cy - s + 3, 2 * s - 6, s * 0.5, s * 0.2, WHITE, op=0.45)
    for px, py in spots:
        o += circle(round(cx + px * s * 0.52, 2), round(cy + py * s * 0.52, 2), round(s * 0.17, 2), pip)
    return o


def concrete_dice(n):
    # a gilded die that always shows the same face
    b = circle(32, 32, 28, "url(#glow)")
    b += g(die_face(0, 0, 19, n, "#fff4c8", RED_D, 3), "translate(32 32) rotate(-8)")
    b += sparkle(52, 10, 5, GOLD_L) + sparkle(12, 52, 3.5, GOLD_L)
    return svg(64, 64, b, glow_def(GOLD_L, 0.45))


def three_random_dice():
    b = circle(32, 34, 29, "url(#glow)")
    b += g(die_face(0, 0, 12, 3), "translate(18 42) rotate(-14)")
    b += g(die_face(0, 0, 12, 5), "translate(46 42) rotate(12)")
    b += g(die_face(0, 0, 12, 1, "#ffe27a", RED_D), "translate(32 19) rotate(4)")
    b += sparkle(56, 10, 4.5) + sparkle(8, 14, 3.5, PURPLE_L)
    return svg(64, 64, b, glow_def("#c8a0ff", 0.5))


# ---------------------------------------------------------------- potions for the buff props
def potion(liquid, light, emblem):
    defs = lin("liq", [(0, light), (1, liquid)])
    body = "M24,14 L40,14 L40,22 Q54,28 54,42 Q54,58 32,58 Q10,58 10,42 Q10,28 24,22 Z"
    b = path(body, "#e8f4ff", OL, 3)
    b += path("M13,38 Q32,32 51,38 Q52,56 32,55 Q12,56 13,38 Z", "url(#liq)")
    b += path("M16,30 Q14,36 15,42", None, WHITE, 2.5, op=0.7)
    b += rect(21, 6, 22, 10, 3, BROWN, OL, 2.5)
    b += line(24, 10, 40, 10, BROWN_D, 1.5)
    b += emblem
    return svg(64, 64, b, defs)


def buff_potion(buff_id):
    if buff_id == 0:  # the marker's stop upgrades for free
        return potion("#23964a", "#8af0a8", up_arrow(32, 30, 16, 20, "#b8ffc8", 2.2))
    if buff_id == 1:  # harder hits
        return potion(RED_D, "#ff8a9a", g(icon_sword(22, STEEL, WHITE, GOLD, BROWN_D, 2, 3),
                                          "translate(30 48) rotate(45) scale(0.8)"))
    if buff_id == 2:  # money at every stop
        return potion(GOLD_D, GOLD_L, coin(32, 45, 8, 2))
    # protection from the enemy's hits
    shield = path("M32,33 L42,37 Q42,50 32,56 Q22,50 22,37 Z", "#b8d4ff", OL, 2.2)
    shield += path("M32,36 L39,39 Q39,49 32,53 Z", "#6aa0f0")
    return potion(BLUE_D, BLUE_L, shield)


# ---------------------------------------------------------------- the other kinds
def reduce_enemy_attack(strength):
    # the enemy's blade, chipped, with one arrow down per step of strength
    b = g(poly([(-4.5, -4), (4.5, -4), (4.5, -24), (1.5, -20), (-1, -27), (-4.5, -22)], "#ff7a86", OL, 2.5) +
          rect(-3, 0, 6, 10, 2, "#3a0a12", OL, 2) + rect(-11, -5, 22, 6, 3, "#7a1a2a", OL, 2) +
          circle(0, 13, 3.5, "#7a1a2a", OL, 1.8), "translate(24 38) rotate(30) scale(1.3)")
    for i in range(strength):
        b += g(up_arrow(0, 0, 14, 18, "#6ad8ff", 2.2), f"translate({44 + i * 10} {58 - i * 8}) scale(1 -1)")
    return svg(64, 64, b)


def player_attack():
    b = g(icon_sword(42, "#e9f0f8", WHITE, GOLD, BROWN_D, 2.5, 5), "translate(26 38) rotate(45)")
    # the swing's arc
    b += opath("M8,22 Q20,4 44,8", "#ffe27a", 3, 2)
    b += opath("M14,30 Q22,16 38,14", "#fff6c8", 2, 1.5)
    b += sparkle(52, 14, 6) + sparkle(46, 4, 3, GOLD_L)
    return svg(64, 64, b)


def board_cell(cx, cy, s, fill="#2d3f78"):
    return rect(cx - s, cy - s, 2 * s, 2 * s, s * 0.3, fill, OL, 2.5) + rect(cx - s + 3, cy - s + 3, 2 * s - 6, s * 0.5,
                                                                               s * 0.2, WHITE, op=0.18)


def activate_now_slot_value():
    b = board_cell(32, 33, 13)
    b += poly(star_pts(32, 33, 8.5, 3.8, 5), GOLD, OL, 1.8)
    # a round arrow: the same slot once more
    cx, cy, r, a0, a1 = 32, 33, 24, 160, 455
    p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))
    arc = f"M{p0[0]:.2f},{p0[1]:.2f} A{r},{r} 0 1,1 {p1[0]:.2f},{p1[1]:.2f}"
    b += path(arc, None, OL, 8) + path(arc, None, TEAL, 4)
    # the head points along the way round (clockwise on screen)
    t = math.radians(a1 + 90)
    n = math.radians(a1)
    tip = (p1[0] + 9 * math.cos(t), p1[1] + 9 * math.sin(t))
    wing = [(p1[0] + 7 * math.cos(n), p1[1] + 7 * math.sin(n)), (p1[0] - 7 * math.cos(n), p1[1] - 7 * math.sin(n))]
    b += poly([tip, wing[0], wing[1]], TEAL, OL, 2)
    return svg(64, 64, b)


def hammer(cx, cy, rot):
    head = rect(-12, -6, 24, 12, 3, STEEL, OL, 2.5) + rect(-12, -6, 7, 12, 2, STEEL_D, OL, 2)
    handle = rect(-3, 4, 6, 26, 2.5, BROWN, OL, 2.2)
    return g(handle + head, f"translate({cx} {cy}) rotate({rot})")


def free_upgrade_slot_value():
    b = board_cell(22, 42, 14)
    b += up_arrow(22, 32, 14, 19, GREEN, 2.2)
    b += hammer(40, 15, -35)
    b += sparkle(10, 12, 4.5, GOLD_L)
    return svg(64, 64, b)


def all_slot_value_upgrade():
    b = circle(32, 32, 29, "url(#glow)")
    for i, x in enumerate((14, 32, 50)):
        b += board_cell(x, 46, 8.5)
        b += up_arrow(x, 10 + (i % 2) * -4 + 4, 14, 24, GREEN if i != 1 else "#9cffb0", 2.2)
    b += sparkle(56, 8, 4.5) + sparkle(6, 10, 3.5)
    return svg(64, 64, b, glow_def("#9cffb0", 0.45))


# ---------------------------------------------------------------- grade frames (80x80)
GRADE_COLOURS = {
    1: ("#1f2b56", "#3a5aa8", "#8ab4ff"),
    2: ("#2a1a56", "#6a3ac8", PURPLE_L),
    3: ("#4a3210", "#d9901a", GOLD_L),
}


def frame(grade):
    dark, main, light = GRADE_COLOURS[grade]
    defs = rad("fr", [(0, main, 0.55), (1, dark, 0.95)], cx=0.5, cy=0.4, r=0.75)
    b = rect(3, 3, 74, 74, 14, "url(#fr)", OL, 3)
    b += rect(6, 6, 68, 68, 11, None, light, 2.5)
    b += rect(11, 9, 58, 12, 6, WHITE, op=0.1)
    # grade marks along the bottom edge: one star a grade
    for i in range(grade):
        x = 40 + (i - (grade - 1) / 2) * 13
        b += poly(star_pts(x, 72, 6, 2.6, 5), light, OL, 1.5)
    if grade == 3:
        b += sparkle(12, 12, 5, GOLD_L) + sparkle(68, 14, 4, GOLD_L)
    return svg(80, 80, b, defs)


put("ConcreteDice_2.svg", concrete_dice(2))
put("ConcreteDice_4.svg", concrete_dice(4))
put("ThreeRandomDice.svg", three_random_dice())
for buff_id in range(4):
    put(f"AddBuff_{buff_id}.svg", buff_potion(buff_id))
put("ReduceEnemyAttack_1.svg", reduce_enemy_attack(1))
put("ReduceEnemyAttack_2.svg", reduce_enemy_attack(2))
put("PlayerAttack.svg", player_attack())
put("ActivateNowSlotValue.svg", activate_now_slot_value())
put("FreeUpgradeSlotValue.svg", free_upgrade_slot_value())
put("AllSlotValueUpgrade.svg", all_slot_value_upgrade())
for grade in (1, 2, 3):
    put(f"frame_{grade}.svg", frame(grade))


def slot():
    """An empty place of the prop bar: a sunken well the size of a frame."""
    defs = lin("well", [(0, "#0b1029"), (1, "#1b2550")])
    b = rect(3, 4, 74, 74, 14, "#070a1c")
    b += rect(3, 3, 74, 74, 14, "url(#well)", OL, 3)
    b += rect(8, 8, 64, 64, 10, None, "#3a4c8a", 2, op=0.8)
    b += rect(11, 58, 58, 10, 5, "#ffffff", op=0.05)
    return svg(80, 80, b, defs)


put("slot.svg", slot())


def main():
    os.makedirs(ART, exist_ok=True)
    for name, text in sorted(FILES.items()):
        with open(os.path.join(ART, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(FILES)} pictures to {os.path.normpath(ART)}")


if __name__ == "__main__":
    main()
