#!/usr/bin/env python3
"""Prints the balance targets of the README's designer section, each as measured beside its target
and marked met or missed, then the figures of every world they come from.

Every figure comes from ringfight-sim runs on the records in Assets/Resources (or --assets DIR),
seeded, so the same records give the same table. Each command is printed on stderr as it runs.
Worlds are played with no equipment unless a row says otherwise; "novice" is the greedy player
who never revives and never watches a video.

Usage: python3 Tools/balance/table.py [--sim build/release/ringfight-sim] [--runs N]
       [--campaigns N] [--seed S] [--workers N] [--assets DIR]
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
NOVICE = "greedy+no-revive+no-videos"
UPGRADABLE = ("Add", "Multiplication", "AddEnemyAttackTime")
# The single rules a player may keep to; each should be worth at most 10 points either way.
RULES = ("never-pay", "no-props")
FULL_EQUIPMENT = "4,4,4,4,4,4,4"


def wilson(wins, runs, z=1.96):
    if runs == 0:
        return 0.0, 0.0
    p = wins / runs
    d = 1 + z * z / runs
    centre = (p + z * z / (2 * runs)) / d
    half = z * math.sqrt(p * (1 - p) / runs + z * z / (4 * runs * runs)) / d
    return max(0.0, centre - half), min(1.0, centre + half)


class Sim:
    def __init__(self, args):
        self.args = args
        self.cache = {}

    def run(self, options, runs_out=None, assets=None):
        key = (tuple(options), assets)
        if key in self.cache and runs_out is None:
            return self.cache[key]
        command = [self.args.sim, *options, "--seed", str(self.args.seed), "--workers", str(self.args.workers),
                   "--quiet"]
        if assets or self.args.assets:
            command += ["--assets", assets or self.args.assets]
        if runs_out:
            command += ["--runs-out", runs_out]
        print("    " + " ".join([os.path.relpath(self.args.sim, ROOT), *command[1:]]), file=sys.stderr, flush=True)
        out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        data = json.loads(out)
        self.cache[key] = data
        return data

    def world(self, world, policy, *extra, assets=None):
        options = ["--world", str(world), "--runs", str(self.args.runs), "--policy", policy, *extra]
        return self.run(options, assets=assets)["worlds"][0]


def rate(w):
    return w["winRate"] * 100


def lost_early(w):
    lost = w.get("lostAtLevel", [])
    return 100 * sum(lost[:2]) / w["runs"] if w["runs"] else 0


def records_dir(args):
    return os.path.join(args.assets, "Resources") if args.assets and os.path.isdir(
        os.path.join(args.assets, "Resources")) else (args.assets or os.path.join(ROOT, "Assets", "Resources"))


def load(folder, name):
    with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def board_kinds(args, world):
    """The upgradable kinds on a world's board."""
    rec = records_dir(args)
    kinds = {}
    for name in os.listdir(os.path.join(rec, "SlotValueData")):
        if name.endswith(".json"):
            r = load(os.path.join(rec, "SlotValueData"), name[:-5])
            kinds[r["id"]] = r["effect"]
    ids = load(os.path.join(rec, "WorldData"), f"wd_{world}")["slotValueIds"]
    return [kinds.get(i, "?") for i in ids]


def events_off_copy(args, tmp):
    """The records with every board event made one that does nothing (the slot still ends the turn)."""
    rec = records_dir(args)
    copy = os.path.join(tmp, "events-off")
    shutil.copytree(rec, copy)
    events = os.path.join(copy, "GameEventData")
    shutil.rmtree(events)
    os.makedirs(events)
    with open(os.path.join(events, "event_none.json"), "w", encoding="utf-8") as f:
        json.dump({"id": 1, "script": "AddBuffTime", "explain": "无事发生", "parameterList": [0]}, f,
                  ensure_ascii=False)
    return copy


def campaign_runs(path):
    """Runs each campaign took to its first clear of world 8; campaigns that never cleared it apart."""
    by_campaign = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            r = json.loads(line)
            by_campaign.setdefault(r["seed"], []).append(r)
    cleared, not_cleared = [], 0
    for runs in by_campaign.values():
        n = 0
        done = False
        for r in runs:
            n += 1
            if r["world"] == 8 and r["won"]:
                done = True
                break
        if done:
            cleared.append(n)
        else:
            not_cleared += 1
    return sorted(cleared), not_cleared


def median(values):
    return values[len(values) // 2] if values else 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim", default=os.path.join(ROOT, "build", "release", "ringfight-sim"))
    ap.add_argument("--runs", type=int, default=2000)
    ap.add_argument("--campaigns", type=int, default=500)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--workers", type=int, default=min(8, os.cpu_count() or 2))
    ap.add_argument("--assets", default="", help="another copy of the records (as ringfight-sim --assets)")
    args = ap.parse_args()
    sim = Sim(args)
    worlds = list(range(1, 9))
    tmp = tempfile.mkdtemp(prefix="ringfight-table-")
    try:
        fig = {}
        for w in worlds:
            f = fig[w] = {}
            f["novice"] = sim.world(w, NOVICE)
            f["greedy"] = sim.world(w, "greedy")
            f["expert"] = sim.world(w, "expert")
            f["random"] = sim.world(w, "random")
            f["greedy no revive"] = sim.world(w, "greedy+no-revive")
            f["expert no revive"] = sim.world(w, "expert+no-revive")
            f["greedy full equipment"] = sim.world(w, "greedy", "--equipment", FULL_EQUIPMENT)
            for rule in RULES:
                f["greedy " + rule] = sim.world(w, "greedy+" + rule)
            f["kinds"] = board_kinds(args, w)
            for kind in UPGRADABLE:
                if kind in f["kinds"]:
                    f["greedy never " + kind] = sim.world(w, "greedy+never-upgrade=" + kind)
        off = events_off_copy(args, tmp)
        for w in worlds:
            fig[w]["greedy events off"] = sim.world(w, "greedy", assets=off)
        runs_out = os.path.join(tmp, "campaign.jsonl")
        sim.run(["--campaign", "--runs", str(args.campaigns), "--policy", "greedy", "--attempts", "400"],
                runs_out=runs_out)
        cleared, not_cleared = campaign_runs(runs_out)
    except BaseException:
        shutil.rmtree(tmp, ignore_errors=True)
        raise

    rows = []

    def add(figure, measured, target, met):
        rows.append((figure, measured, target, "met" if met else "**missed**"))

    n1, n8 = rate(fig[1]["novice"]), rate(fig[8]["novice"])
    add("greedy, no revive and no videos (\"novice\"), world 1", f"{n1:.1f} %", "65-75 %", 65 <= n1 <= 75)
    ratios = [rate(fig[w]["novice"]) / rate(fig[w - 1]["novice"]) if rate(fig[w - 1]["novice"]) else 0
              for w in worlds[1:]]
    add("novice, world 8; each world's rate over the one before",
        f"{n8:.1f} %; {min(ratios):.2f}x to {max(ratios):.2f}x",
        "at least 5 %, each world about 0.7x (0.5x to 0.9x)", n8 >= 5 and all(0.5 <= r <= 0.9 for r in ratios))
    e1, e8 = rate(fig[1]["expert"]), rate(fig[8]["expert"])
    add("expert, world 1 / world 8", f"{e1:.1f} % / {e8:.1f} %", "at least 90 % / 30-50 %",
        e1 >= 90 and 30 <= e8 <= 50)
    gaps = [rate(fig[w]["expert"]) - rate(fig[w]["random"]) for w in worlds]
    add("expert minus random, every world", f"{min(gaps):.1f} to {max(gaps):.1f} points", "at least 30 points",
        min(gaps) >= 30)
    early = [max(lost_early(fig[w]["greedy no revive"]), lost_early(fig[w]["expert no revive"])) for w in worlds]
    add("runs lost in levels 1-2 by greedy and expert without revive, worst world",
        f"{max(early):.1f} % (world {worlds[early.index(max(early))]})", "at most 5 %", max(early) <= 5)
    revive = [rate(fig[w]["greedy"]) - rate(fig[w]["greedy no revive"]) for w in worlds]
    add("the revive's worth to greedy, any world", f"{min(revive):+.1f} to {max(revive):+.1f} points",
        "at most 10 points", max(revive) <= 10)
    equip = [rate(fig[w]["greedy full equipment"]) - rate(fig[w]["greedy"]) for w in worlds]
    add("full equipment's worth to greedy, any world", f"{min(equip):+.1f} to {max(equip):+.1f} points",
        "at most 25 points", max(equip) <= 25)
    worst_rule, worst = "", 0.0
    for w in worlds:
        for rule in RULES:
            d = rate(fig[w]["greedy " + rule]) - rate(fig[w]["greedy"])
            if abs(d) > abs(worst):
                worst, worst_rule = d, f"{rule}, world {w}"
    add("any single rule (" + ", ".join(RULES) + "), worth to greedy", f"{worst:+.1f} points ({worst_rule})",
        "at most 10 points either way", abs(worst) <= 10)
    unspent = [fig[w]["greedy"]["unspentOfWins"] * 100 for w in worlds if fig[w]["greedy"]["wins"]]
    add("money of a won run never spent (greedy)",
        f"{min(unspent):.0f}-{max(unspent):.0f} %" if unspent else "no wins", "at most 25 %",
        bool(unspent) and max(unspent) <= 25)
    events = [rate(fig[w]["greedy"]) - rate(fig[w]["greedy events off"]) for w in worlds]
    add("all board events off, change in greedy's win rate", f"{min(map(abs, events)):.1f} to "
        f"{max(map(abs, events)):.1f} points", "at least 3 points in every world", min(map(abs, events)) >= 3)
    missing, fatal = [], []
    for w in worlds:
        for kind in UPGRADABLE:
            if kind not in fig[w]["kinds"]:
                missing.append(f"{kind} in world {w}")
        survivable = [k for k in UPGRADABLE if k in fig[w]["kinds"] and
                      rate(fig[w]["greedy never " + k]) >= 0.5 * rate(fig[w]["greedy"])]
        if not survivable:
            fatal.append(w)
    add("each upgradable kind on every board; a world where never upgrading one kind is not fatal "
        "(keeps half of greedy's win rate)",
        ("missing " + ", ".join(missing) if missing else "all on every board") + "; " +
        ("fatal in world " + ", ".join(map(str, fatal)) if fatal else "one kind can be left in every world"),
        "every world", not missing and not fatal)
    camp = median(cleared)
    add("greedy campaign with videos: runs to the first clear of world 8 (median)",
        f"{camp} ({len(cleared)} of {len(cleared) + not_cleared} campaigns cleared it)", "40-80",
        40 <= camp <= 80 and not_cleared == 0)
    person = [fig[w]["greedy"]["personSecondsOfWins"]["mean"] / 60 for w in worlds if fig[w]["greedy"]["wins"]]
    add("a won world, modelled for a person (greedy, mean of each world)",
        f"{min(person):.1f}-{max(person):.1f} min" if person else "no wins", "5-10 min",
        bool(person) and min(person) >= 5 and max(person) <= 10)

    print(f"Records: {args.assets or 'Assets/Resources'}; {args.runs} runs a world and policy, "
          f"{args.campaigns} campaigns, seed {args.seed}.")
    print()
    print("| figure (no equipment unless said) | measured | target | |")
    print("|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")
    met = sum(1 for r in rows if r[3] == "met")
    print()
    print(f"{met} of {len(rows)} targets met.")
    print()
    cols = ["novice", "random", "greedy", "expert", "greedy no revive", "expert no revive", "greedy full equipment",
            "greedy events off"] + ["greedy " + r for r in RULES]
    print("Win rate by world, % (95 % interval half-width about "
          f"{100 * 1.96 * math.sqrt(0.25 / args.runs):.1f} points at most):")
    print()
    print("| world | " + " | ".join(cols) + " | never upgrading " + " / ".join(UPGRADABLE) +
          " | lost in levels 1-2 (greedy / expert, no revive) | unspent | person min (game min) |")
    print("|" + "---|" * (len(cols) + 5))
    for w in worlds:
        f = fig[w]
        never = " / ".join(f"{rate(f['greedy never ' + k]):.1f}" if ("greedy never " + k) in f else "-"
                           for k in UPGRADABLE)
        g = f["greedy"]
        print(f"| {w} | " + " | ".join(f"{rate(f[c]):.1f}" for c in cols) + f" | {never} | "
              f"{lost_early(f['greedy no revive']):.1f} / {lost_early(f['expert no revive']):.1f} | "
              f"{100 * g['unspentOfWins']:.0f} % | {g['personSecondsOfWins']['mean'] / 60:.1f} "
              f"({g['gameSecondsOfWins']['mean'] / 60:.1f}) |")
    print()
    print(f"Campaigns (greedy, up to 400 attempts a world): runs to the first clear of world 8: median "
          f"{median(cleared)}, 10-90 % {cleared[len(cleared) // 10] if cleared else 0}-"
          f"{cleared[(9 * len(cleared)) // 10] if cleared else 0}; {not_cleared} campaign(s) never cleared it.")
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
