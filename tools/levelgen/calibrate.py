#!/usr/bin/env python3
"""Tunes the time limit (and, where time alone cannot, the radish target) of levels 2-160 so that the
decent bot at the slower pace wins each about as often as the curve below asks.

Every level is played with a long time limit; the seconds each run took to win then give the win rate
for any limit at once. The chosen values are written into the level-line tables of LevelDesign.cpp;
rebuild the `levels` target afterwards.

    tools/levelgen/calibrate.py build/release [--runs 60] [--jobs 8] [--levels 2-160]
"""
import argparse
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

ISLANDS, PER_ISLAND = 10, 16
LONG_LIMIT = 300
SECONDS_RANGE = range(60, 181, 5)
MIN_RADISHES, MAX_RADISHES = 3, 12
SHORT_LIMIT = 70  # a level this short asks for another radish and more time instead
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "LevelDesign.cpp")
SAW = [4, 1, -1, -4]  # a breather opens every four levels
INTRO_STEPS = {0, 8}  # an island's new obstacles arrive alone on these steps, on easy levels


def target(level):
    """The win rate the curve asks of a level, in percent."""
    island, p = divmod(level - 1, PER_ISLAND)
    mean = 88.0 - 3.5 * island
    t = mean + 5.0 - 10.0 * p / (PER_ISLAND - 1) + SAW[p % 4] + (3 if p in INTRO_STEPS else 0)
    return max(45.0, min(95.0 if island == 0 else 85.0, t))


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


def play(build, res, levels, runs, seed, pause):
    first, last = levels
    out = tempfile.NamedTemporaryFile(delete=False, suffix=".runs").name
    subprocess.run([os.path.join(build, "bin", "radish-autoplay"), "--levels", "%d-%d" % (first, last), "--runs",
                    str(runs), "--seed", str(seed), "--pause", pause, "--resources", res, "--runs-out", out],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    lines = open(out).read().split("\n")
    os.unlink(out)
    return [tuple(float(v) for v in line.split()) for line in lines if line.strip()]


def measure(build, tables, levels, args):
    """Seconds each run needed to win (infinite for a loss) per level, under a long limit."""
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
    times = {n: [] for n in levels}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(play, build, res, (n, n), args.runs, args.seed, args.pause) for n in levels]
        for job in jobs:
            for level, _seed, won, seconds, _stars, _moves in job.result():
                times[int(level)].append(seconds if won else math.inf)
    shutil.rmtree(res, ignore_errors=True)
    return times


def rate(times, limit):
    return 100.0 * sum(1 for t in times if t < limit) / len(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=60)
    parser.add_argument("--seed", type=int, default=1001)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("--pause", default="1.5-2.5")
    parser.add_argument("--levels", default="2-160")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--save", default="/tmp/radish-calibrate-round%d.txt", help="each round's measured seconds")
    args = parser.parse_args()
    lo, hi = (int(v) for v in args.levels.split("-"))
    todo = list(range(lo, hi + 1))
    for round_ in range(args.rounds):
        if not todo:
            break
        subprocess.run(["cmake", "--build", args.build, "--target", "radish-levelgen"], check=True,
                       stdout=subprocess.DEVNULL)
        text, tables = read_tables()
        times = measure(args.build, tables, todo, args)
        with open(args.save % round_, "w") as saved:
            for n in todo:
                saved.write("%d %s\n" % (n, " ".join(str(t) for t in times[n])))
        again = []
        for n in todo:
            island, p = divmod(n - 1, PER_ISLAND)
            want = target(n)
            best = min(SECONDS_RANGE, key=lambda s: (abs(rate(times[n], s) - want), -s))
            radishes = tables["kRadishes"][island][p]
            tables["kSeconds"][island][p] = best
            got = rate(times[n], best)
            if got < want - 8 and radishes > MIN_RADISHES:
                tables["kRadishes"][island][p] = radishes - 1
                again.append(n)
            elif (got > want + 8 or best <= SHORT_LIMIT) and radishes < MAX_RADISHES:
                tables["kRadishes"][island][p] = radishes + 1
                again.append(n)
            print("round %d level %3d: want %5.1f%% got %5.1f%% at %3d s, radishes %d%s" %
                  (round_, n, want, got, best, radishes, " -> again" if n in again else ""), flush=True)
        write_tables(text, tables)
        todo = again
    return 0


if __name__ == "__main__":
    sys.exit(main())
