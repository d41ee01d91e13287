#!/usr/bin/env python3
"""Writes the pictures of Ring Fight's reward and shop panel into Assets/Art/Shop: the card behind
each entry, the parchment price tag (the price is printed on it in black, or light red when the
fighter cannot pay) and the small video sign of the free offer. Same palette, helpers and nanosvg
limits as make_art.py.

Usage: python3 Tools/art/make_shop_art.py [repo_root]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import OL, WHITE, GOLD_L, BLUE_L, svg, rect, poly, lin, coin

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ART = os.path.join(ROOT, "Assets", "Art", "Shop")

FILES = {}


def put(name, text):
    FILES[name] = text


def card():
    # 440x160, drawn at its own size on the canvas so the corners stay round
    defs = lin("cd", [(0, "#2b3a72"), (1, "#18224a")])
    b = rect(3, 3, 434, 154, 20, "url(#cd)", OL, 3)
    b += rect(7, 7, 426, 146, 16, None, BLUE_L, 1.5, op=0.35)
    b += rect(16, 10, 408, 14, 7, WHITE, op=0.06)
    return svg(440, 160, b, defs)


def price_tag():
    # 120x40: a light tag with the coin at its left end; the price label sits right of the coin
    defs = lin("pt", [(0, "#fff8e4"), (1, "#f1dfb4")])
    b = rect(2, 2, 116, 36, 12, "url(#pt)", OL, 2.5)
    b += rect(6, 5, 108, 8, 4, WHITE, op=0.45)
    b += coin(20, 20, 11, 2)
    return svg(120, 40, b, defs)


def video_sign():
    # 32x32: a screen with a play mark, for the button that gets an offer for a video
    b = rect(3, 6, 26, 20, 5, "#1f2b56", OL, 2.5)
    b += poly([(13, 11), (13, 21), (22, 16)], GOLD_L, OL, 1.5)
    return svg(32, 32, b)


put("card.svg", card())
put("price_tag.svg", price_tag())
put("video.svg", video_sign())


def main():
    os.makedirs(ART, exist_ok=True)
    for name, text in sorted(FILES.items()):
        with open(os.path.join(ART, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(FILES)} pictures to {os.path.normpath(ART)}")


if __name__ == "__main__":
    main()
