#!/usr/bin/env python3
"""Fits the time limit (and, where time alone cannot, the radish target) of levels 2-160 so that the
decent bot wins each about as often as the curve below asks, at both paces a player keeps.

Every level is played under a long limit at the faster (1.5-2.5 s a move) and the slower (2.0-3.0 s)
pace on the fitting seeds (100001 on; the report's seeds start at 1, so the two sets never meet). On
the model bot a seeded run keeps its course whatever the limit, so the seconds each run needed to win
give the win rate for every limit at once. The chosen values are written into the level-line tables of
LevelDesign.cpp; rebuild the `levels` target afterwards.

    tools/levelgen/calibrate.py build/release [--runs 400] [--edge-runs 1000] [--jobs 6] [--levels 2-160]
    tools/levelgen/calibrate.py build/release --refit            # again from the saved runs, no play

The measured seconds are kept (--save) so that a change of the curve is fitted again without play.
"""
import argparse
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

ISLANDS, PER_ISLAND = 10, 16
LONG_LIMIT = 300
SECONDS_RANGE = range(60, 181)
MIN_RADISHES, MAX_RADISHES = 3, 12
SHORT_LIMIT = 75  # a level this short asks for another radish and more time instead: it punishes a slow pace
MISS = 5.0  # points off its aim after which the radish target moves by one
FIT_SEED = 100001
PACES = {"faster": "1.5-2.5", "slower": "2.0-3.0"}
FASTEST_AFTER_FIRST_ISLAND = 87.0  # at the faster pace, below the report's bound of 93 with room for chance
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "LevelDesign.cpp")

# The curve, at the slower pace. An island's mean falls by MEAN_STEP an island; its first level (the new
# obstacle alone) is well above the mean and its last one below it, so every island starts far easier than
# the one before ended while its last level stays a hard level, not a wall.
FIRST_ISLAND_MEAN = 77.0
SECOND_ISLAND_MEAN = 74.0
MEAN_STEP = 2.5
FIRST_LEVEL_RISE = 15.0  # above the island's mean, capped at FIRST_LEVEL_AIM
FIRST_LEVEL_AIM = 85.0
LAST_LEVEL_DROP = 8.0
MIDDLE_SPREAD = 3.0  # the levels between fall from mean + this to mean - this
SAW = [1.5, 1.0, -1.0, -1.5]  # a breather after each hard level
TUTORIAL_AIM = 90.0  # levels 2-5 each teach one thing
FLOOR_AIM = 50.0  # no aim lower: the report's floor is 40 % on seeds the fit never saw
# The faster pace gains more on some islands than on others; where the fitted curve would leave an island's
# mean within MEAN_MARGIN of the one before at either pace, or an island's start within FRESH_MARGIN of
# the report's 10 points, the island's aims (or the last level's before it) come down by STEP and the fit
# runs again from the measured seconds.
MEAN_MARGIN = 1.5
FRESH_MARGIN = 3.0
STEP = 0.5


def island_mean(island):
    return FIRST_ISLAND_MEAN if island == 0 else SECOND_ISLAND_MEAN - MEAN_STEP * (island - 1)


def target(level):
    """The win rate the curve asks of a level at the slower pace, in percent."""
    island, p = divmod(level - 1, PER_ISLAND)
    mean = island_mean(island)
    if island == 0 and p <= 4:
        return TUTORIAL_AIM
    if p == 0:
        return min(FIRST_LEVEL_AIM, mean + FIRST_LEVEL_RISE)
    if p == PER_ISLAND - 1:
        return mean - LAST_LEVEL_DROP
    return mean + MIDDLE_SPREAD - 2.0 * MIDDLE_SPREAD * (p - 1) / (PER_ISLAND - 3) + SAW[p % 4]


def is_edge(level):
    """An island's first and last levels carry the checks between islands: they are played more often."""
    return (level - 1) % PER_ISLAND in (0, PER_ISLAND - 1)


def read_tables():
    text = open(SOURCE).read()
    block = re.search(r"// BEGIN level lines\n(.*?)// END level lines", text, re.S).group(1)
    tables = {}
    for name in ("kSeconds", "kRadishes"):
        body = re.search(name + r"\[kIslands\]\[kLevelsPerIsland\] = \{(.*?)\};", block, re.S).group(1)
        rows = re.findall(r"\{([^{}]*)\}", body)
        tables[name] = [[int(v) for v in row.split(",")] for row in rows]
    return text, tables


def write_tables(text, tables):
    def table(name):
        rows = ",\n".join("    {" + ", ".join(str(v) for v in row) + "}" for row in tables[name])
        return "constexpr int %s[kIslands][kLevelsPerIsland] = {\n%s,\n};\n" % (name, rows)

    block = "// BEGIN level lines\n" + table("kSeconds") + table("kRadishes") + "// END level lines"
    open(SOURCE, "w").write(re.sub(r"// BEGIN level lines\n.*?// END level lines", block, text, flags=re.S))


def play(build, res, level, runs, pause):
    out = tempfile.NamedTemporaryFile(delete=False, suffix=".runs").name
    subprocess.run([os.path.join(build, "bin", "radish-autoplay"), "--model", "--levels", str(level), "--runs",
                    str(runs), "--seed", str(FIT_SEED), "--pause", pause, "--resources", res, "--runs-out", out],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    lines = open(out).read().split("\n")
    os.unlink(out)
    return [tuple(float(v) for v in line.split()) for line in lines if line.strip()]


def board_prints(build):
    """A short print of every level's board: measured seconds are kept per board and radish target, and a
    board drawn again (its own change, or an earlier level's of its island) is played again."""
    data = tempfile.mkdtemp(prefix="radish-boards-")
    subprocess.run([os.path.join(build, "bin", "radish-levelgen"), "--out", data], check=True,
                   stdout=subprocess.DEVNULL)
    prints = {n: hashlib.sha1(open(os.path.join(data, "level", "%d.xml" % n), "rb").read()).hexdigest()[:12]
              for n in range(1, ISLANDS * PER_ISLAND + 1)}
    shutil.rmtree(data, ignore_errors=True)
    return prints


def long_limit_tree(build):
    """A copy of the runtime tree whose levels 2-160 all run LONG_LIMIT seconds."""
    res = tempfile.mkdtemp(prefix="radish-calibrate-")
    shutil.copytree(os.path.join(build, "Resources"), res, dirs_exist_ok=True)
    data = os.path.join(res, "hd", "data")
    subprocess.run([os.path.join(build, "bin", "radish-levelgen"), "--out", data], check=True,
                   stdout=subprocess.DEVNULL)
    config = os.path.join(data, "level", "config.txt")
    lines = open(config).read().split("\n")
    for i, line in enumerate(lines):
        f = line.split(",")
        if len(f) > 1 and f[0].startswith("level") and f[0][5:].isdigit() and 2 <= int(f[0][5:]) <= 160:
            f[1] = str(LONG_LIMIT)
            lines[i] = ",".join(f)
    open(config, "w").write("\n".join(lines))
    return res


def measure(build, levels, args):
    """Per pace and level, the seconds each run needed to win (infinite for a loss) under a long limit."""
    res = long_limit_tree(build)
    times = {pace: {} for pace in PACES}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = {(pace, n): pool.submit(play, build, res, n, args.edge_runs if is_edge(n) else args.runs, pause)
                for n in levels for pace, pause in PACES.items()}
        for (pace, n), job in jobs.items():
            times[pace][n] = [seconds if won else math.inf for _l, _s, won, seconds, _st, _m in job.result()]
    shutil.rmtree(res, ignore_errors=True)
    return times


def rate(times, limit):
    return 100.0 * sum(1 for t in times if t < limit) / len(times)


def fit_level(n, times, shift=0.0):
    """The limit whose slower rate is nearest the aim (moved by shift) while the faster rate stays under its
    bound."""
    island = (n - 1) // PER_ISLAND
    want = max(FLOOR_AIM, target(n) + shift)

    def cost(s):
        over = max(0.0, rate(times["faster"][n], s) - FASTEST_AFTER_FIRST_ISLAND) if island > 0 else 0.0
        return (abs(rate(times["slower"][n], s) - want) + 4.0 * over, -s)

    best = min(SECONDS_RANGE, key=cost)
    return best, want, rate(times["slower"][n], best), rate(times["faster"][n], best)


def saved_key(n, tables, prints):
    return "%d:%d:%s" % (n, tables["kRadishes"][(n - 1) // PER_ISLAND][(n - 1) % PER_ISLAND], prints[n])


def fitted_rates(levels, saved, tables, prints, shifts):
    """Per pace and level, the rate at the limit fitted with the given shifts of the aims."""
    rates = {pace: {} for pace in PACES}
    for n in levels:
        key = saved_key(n, tables, prints)
        if key not in saved:
            continue
        times = {pace: {n: [math.inf if t is None else t for t in saved[key][pace]]} for pace in PACES}
        best, _want, slower, faster = fit_level(n, times, shifts.get(n, 0.0))
        tables["kSeconds"][(n - 1) // PER_ISLAND][(n - 1) % PER_ISLAND] = best
        rates["slower"][n], rates["faster"][n] = slower, faster
    return rates


def balance(levels, saved, tables, prints):
    """Moves aims down until island means fall and islands start fresh at both paces on the fitting seeds."""
    shifts = {}
    for _ in range(200):
        rates = fitted_rates(levels, saved, tables, prints, shifts)
        moved = False
        for i in range(1, ISLANDS):
            first, last_before = i * PER_ISLAND + 1, i * PER_ISLAND
            for pace in PACES:
                r = rates[pace]
                mean = lambda k: sum(r.get(n, TUTORIAL_AIM) for n in range(k * PER_ISLAND + 1, (k + 1) * PER_ISLAND + 1)) / PER_ISLAND
                if mean(i) > mean(i - 1) - MEAN_MARGIN:
                    for n in range(first, first + PER_ISLAND):
                        shifts[n] = shifts.get(n, 0.0) - STEP
                    moved = True
                    break
                if r.get(first, 0) - r.get(last_before, 0) < 10.0 + FRESH_MARGIN:
                    shifts[last_before] = shifts.get(last_before, 0.0) - STEP
                    moved = True
                    break
            if moved:
                break
        if not moved:
            return shifts, rates
    print("calibrate.py: the curve cannot be balanced within its floor; loosen MEAN_MARGIN or FRESH_MARGIN")
    return shifts, rates


def radish_move(slower, want, seconds, radishes):
    """One radish fewer where no limit is easy enough, one more where none is hard enough or only a short one."""
    if slower < want - MISS and radishes > MIN_RADISHES:
        return -1
    if (slower > want + MISS or seconds <= SHORT_LIMIT) and radishes < MAX_RADISHES:
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=400)
    parser.add_argument("--edge-runs", type=int, default=1000, help="runs of an island's first and last level")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--levels", default="2-160")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--save", default="/tmp/radish-calibrate.json",
                        help="the measured seconds, by level, radish target and board")
    parser.add_argument("--refit", action="store_true", help="fit from the saved seconds without playing")
    args = parser.parse_args()
    lo, hi = (int(v) for v in args.levels.split("-"))
    todo = list(range(lo, hi + 1))
    saved = json.load(open(args.save)) if os.path.exists(args.save) else {}
    for round_ in range(args.rounds):
        if not todo:
            break
        text, tables = read_tables()
        subprocess.run(["cmake", "--build", args.build, "--target", "radish-levelgen"], check=True,
                       stdout=subprocess.DEVNULL)
        prints = board_prints(args.build)
        key = lambda n: saved_key(n, tables, prints)
        unplayed = [n for n in todo if key(n) not in saved]
        if unplayed and not args.refit:
            played = measure(args.build, unplayed, args)
            for n in unplayed:
                saved[key(n)] = {pace: [t if t != math.inf else None for t in played[pace][n]] for pace in PACES}
            json.dump(saved, open(args.save, "w"))
        again = []
        for n in todo:
            if key(n) not in saved:
                continue
            times = {pace: {n: [math.inf if t is None else t for t in saved[key(n)][pace]]} for pace in PACES}
            island, p = divmod(n - 1, PER_ISLAND)
            best, want, slower, faster = fit_level(n, times)
            radishes = tables["kRadishes"][island][p]
            tables["kSeconds"][island][p] = best
            if not args.refit and round_ < args.rounds - 1:  # a moved target is played in the next round
                moved = radish_move(slower, want, best, radishes)
                if moved != 0:
                    tables["kRadishes"][island][p] = radishes + moved
                    again.append(n)
            print("round %d level %3d: want %5.1f%% slower %5.1f%% faster %5.1f%% at %3d s, radishes %d%s" %
                  (round_, n, want, slower, faster, best, radishes, " -> again" if n in again else ""), flush=True)
        write_tables(text, tables)
        todo = again
    text, tables = read_tables()
    shifts, rates = balance(list(range(lo, hi + 1)), saved, tables, board_prints(args.build))
    write_tables(text, tables)
    for i in range(ISLANDS):
        span = range(i * PER_ISLAND + 1, (i + 1) * PER_ISLAND + 1)
        print("island %d: aims moved %4.1f; fitted mean faster %5.1f%% slower %5.1f%%" %
              (i, min(shifts.get(n, 0.0) for n in span), sum(rates["faster"].get(n, 0) for n in span) / PER_ISLAND,
               sum(rates["slower"].get(n, 0) for n in span) / PER_ISLAND))
    return 0


if __name__ == "__main__":
    sys.exit(main())
