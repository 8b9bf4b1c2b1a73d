#!/usr/bin/env python3
"""ReadInteger beside an fscanf loop and a pointer loop over the bytes in memory.

Makes a file of 10 million integers (mostly up to 10^9 in magnitude, one in
ten of any 64-bit value, either sign; in /tmp/judgekit-bench), checks that the
three ways agree on the sum, then runs them interleaved (one of each per
round, after a warm-up) and prints median wall times and ratios. Targets:
ReadInteger within 2x of the pointer loop, and fscanf at least 5x slower."""

import argparse
import os
import random
import statistics
import subprocess
import sys

from page_cache import settle

COUNT = 10_000_000
MODES = ("pointer", "judgekit", "fscanf")


def make_file(path):
    if os.path.exists(path):
        return
    rng = random.Random(2026)
    with open(path + ".part", "w") as f:
        f.write(f"{COUNT}\n")
        line = []
        for i in range(COUNT):
            if rng.random() < 0.1:
                value = rng.randrange(-(1 << 63), 1 << 63)
            else:
                value = rng.randrange(-10**9, 10**9 + 1)
            line.append(str(value))
            if len(line) == 10:
                f.write(" ".join(line) + "\n")
                line = []
        if line:
            f.write(" ".join(line) + "\n")
    os.rename(path + ".part", path)


def wall(measurer, command):
    out = subprocess.run([measurer, "1"] + command, check=True, capture_output=True, text=True).stdout.split()
    if out[2] != "0":
        sys.exit(f"{' '.join(command)} exited with {out[2]}")
    return float(out[0]) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the bench_integers program")
    parser.add_argument("--measure", required=True, help="the bench_measure program")
    parser.add_argument("--dir", default="/tmp/judgekit-bench")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    data = os.path.join(args.dir, "integers.txt")
    make_file(data)
    settle([data])

    sums = {m: subprocess.run([args.program, m, data], check=True, capture_output=True, text=True).stdout
            for m in MODES}
    if len(set(sums.values())) != 1:
        sys.exit(f"the three ways disagree: {sums}")
    times = {m: [] for m in MODES}
    for _ in range(args.rounds):
        for m in MODES:
            times[m].append(wall(args.measure, [args.program, m, data]))
    median = {m: statistics.median(t) for m, t in times.items()}
    size = os.path.getsize(data) / (1 << 20)
    print(f"10 million integers ({size:.0f} MiB), median of {args.rounds} interleaved rounds:")
    print(f"  pointer loop  {median['pointer'] * 1000:8.1f} ms  (the floor)")
    print(f"  ReadInteger   {median['judgekit'] * 1000:8.1f} ms  ({median['judgekit'] / median['pointer']:.2f}x the floor)")
    print(f"  fscanf        {median['fscanf'] * 1000:8.1f} ms  ({median['fscanf'] / median['judgekit']:.2f}x ReadInteger)")
    ok = True
    if median["judgekit"] > 2 * median["pointer"]:
        print("  MISSED: target is at most 2x the pointer loop")
        ok = False
    if median["fscanf"] < 5 * median["judgekit"]:
        print("  MISSED: target is fscanf at least 5x slower than ReadInteger")
        ok = False
    print("all targets met" if ok else "some targets missed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
