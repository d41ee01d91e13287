#!/usr/bin/env python3
"""Prints the balance table of the README's designer section: each world played by the greedy
simulated player with no equipment and with every equipment at level 2, then whole campaigns
(worlds 1 to 8 in order, banking world money and buying equipment between runs).

Every row is one ringfight-sim command (printed above the table); the win rate comes with its
95 % Wilson interval. Runs are seeded, so the same records give the same table.

Usage: python3 Tools/balance/table.py [--sim build/release/ringfight-sim] [--runs N]
       [--campaigns N] [--workers N]
"""
import argparse
import json
import math
import os
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
EQUIPMENT = (("none", None), ("all at level 2", "2,2,2,2,2,2,2"))


def wilson(wins, runs, z=1.96):
    if runs == 0:
        return 0.0, 0.0
    p = wins / runs
    d = 1 + z * z / runs
    centre = (p + z * z / (2 * runs)) / d
    half = z * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / d
    return max(0.0, centre - half), min(1.0, centre + half)


def sim(args, options):
    command = [args.sim, *options, "--workers", str(args.workers), "--quiet"]
    print("    " + " ".join([os.path.relpath(args.sim, ROOT), *options]), file=sys.stderr)
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def pct(x):
    return f"{100 * x:.1f} %"


def row(world, policy, equipment, w):
    lo, hi = wilson(w["wins"], w["runs"])
    wins_turns = w["turnsOfWins"]["median"] if w["wins"] else "-"
    return (f"| {world} | {policy} | {equipment} | {w['runs']} | {pct(w['winRate'])} ({pct(lo)} to {pct(hi)}) "
            f"| {w['turns']['median']} | {wins_turns} |")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "release", "ringfight-sim"))
    ap.add_argument("--runs", type=int, default=20000)
    ap.add_argument("--campaigns", type=int, default=2000)
    ap.add_argument("--workers", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()

    print("| world | policy | equipment | runs | win rate (95 % interval) | median turns | median turns of a win |")
    print("|---|---|---|---|---|---|---|")
    for name, levels in EQUIPMENT:
        for world in range(1, 9):
            options = ["--world", str(world), "--runs", str(args.runs), "--policy", "greedy"]
            if levels:
                options += ["--equipment", levels]
            w = sim(args, options)["worlds"][0]
            print(row(world, "greedy", name, w), flush=True)

    d = sim(args, ["--campaign", "--runs", str(args.campaigns), "--policy", "greedy"])
    for w in d["worlds"]:
        entry = "mean level at entry " + " ".join(f"{x:.1f}" for x in w["equipmentAtEntry"])
        print(row(w["world"], "greedy campaign", entry, w))
    print()
    cleared = d["worlds"][-1]["wins"] if d["worlds"] and d["worlds"][-1]["world"] == 8 else 0
    print(f"Campaigns: {d['options']['runs']}, {cleared} of them cleared world 8; {d['runs']} runs in all, "
          f"{d['runs'] / d['options']['runs']:.1f} runs a campaign on average.")


if __name__ == "__main__":
    main()
