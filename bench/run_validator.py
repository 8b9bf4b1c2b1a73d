#!/usr/bin/env python3
"""An input validator reading 10 million integers beside the floor.

The file (made once in /tmp/judgekit-bench): a first line n = 5000000, then n
lines "a b", each from -10^9 to 10^9. The validator (validator_integers.cpp)
reads it on standard input with the table reader ReadIntegerRows (its range
check, its spaces and line ends) and the end of file; the same validator
written with one call per integer, space and line end (ReadInteger,
ExpectSpace, ExpectLineEnd; validator_integers.cpp) is shown beside it. The
floor reads the same file in blocks of the same size and does nothing else
(bench_memcmp with one file); a pointer loop over the file mapped into
memory, checking nothing, is shown for reference, and with
--before-validator an earlier build's validator. The slow case is shown
beside it, without a target: a file of the same shape where a third of the
first integers are -10^9 or 10^9, whose ten digits the table reader must
parse to check the range, so that few of its windows pass the quick check. Each validator must find
the file valid, and an input with a value out of range invalid.
Interleaved rounds, medians, peak RSS. Target: the table validator within
2x of the floor."""

import argparse
import os
import random
import statistics
import subprocess
import sys

from page_cache import settle

PAIRS = 5_000_000
LIMIT = 10**9


def make_file(path, ends=False):
    """The pairs; with ends, a third of the first integers at the range's ends."""
    if os.path.exists(path):
        return
    rng = random.Random(2027)
    with open(path + ".part", "w") as f:
        f.write(f"{PAIRS}\n")
        lines = []
        for _ in range(PAIRS):
            first = rng.randint(-LIMIT, LIMIT)
            if ends and rng.randrange(3) == 0:
                first = rng.choice((-LIMIT, LIMIT))
            lines.append(f"{first} {rng.randint(-LIMIT, LIMIT)}\n")
            if len(lines) == 100000:
                f.write("".join(lines))
                lines = []
        f.write("".join(lines))
    os.rename(path + ".part", path)


def run(measurer, command, stdin=None):
    """(wall seconds, peak RSS KiB, exit code) of one run."""
    prefix = [measurer] + (["--stdin", stdin] if stdin else []) + ["1"]
    out = subprocess.run(prefix + command, check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]) / 1e6, int(out[1]), int(out[2])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--validator", required=True, help="the bench_validator_rows program")
    parser.add_argument("--calls", required=True, help="the bench_validator_integers program")
    parser.add_argument("--memcmp", required=True, help="the bench_memcmp program")
    parser.add_argument("--integers", required=True, help="the bench_integers program")
    parser.add_argument("--measure", required=True, help="the bench_measure program")
    parser.add_argument("--before-validator", help="an earlier build's validator, added to the same rounds")
    parser.add_argument("--dir", default="/tmp/judgekit-bench")
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    data = os.path.join(args.dir, "pairs.txt")
    make_file(data)
    ends = os.path.join(args.dir, "pairs-ends.txt")
    make_file(ends, ends=True)

    ways = {
        "floor": ([args.memcmp, data], None),
        "validator": ([args.validator], data),
        "calls": ([args.calls], data),
        "pointer": ([args.integers, "pointer", data, "2"], None),
    }
    if args.before_validator:
        ways["before"] = ([args.before_validator], data)
    ways["ends floor"] = ([args.memcmp, ends], None)
    ways["ends"] = ([args.validator], ends)
    if args.before_validator:
        ways["ends before"] = ([args.before_validator], ends)
    # The validator validates: the file is valid, one value past 10^9 is not.
    bad = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"judgekit-validator-bad-{os.getpid()}.txt")
    with open(bad, "w") as f:
        f.write("2\n1 2\n1000000001 -5\n")
    try:
        for program in (args.validator, args.calls):
            _, _, code = run(args.measure, [program], bad)
            if code != 1:
                sys.exit(f"{program} took a value out of range (exit {code})")
    finally:
        os.remove(bad)
    counted = subprocess.run(ways["pointer"][0], check=True, capture_output=True, text=True).stdout.split()
    if counted[0] != str(2 * PAIRS):
        sys.exit(f"the pointer loop read {counted[0]} integers")

    times = {w: [] for w in ways}
    peak = {w: 0 for w in ways}
    settle([data, ends])
    run(args.measure, *ways["validator"])  # warm-up
    for _ in range(args.rounds):
        for w, (command, stdin) in ways.items():
            seconds, rss, code = run(args.measure, command, stdin)
            if code != 0:
                sys.exit(f"{w}: {' '.join(command)} exited with {code}")
            times[w].append(seconds)
            peak[w] = max(peak[w], rss)
    median = {w: statistics.median(t) for w, t in times.items()}
    size = os.path.getsize(data) / (1 << 20)
    ratio = median["validator"] / median["floor"]
    print(f"validator, 10 million integers in {PAIRS} lines ({size:.0f} MiB), "
          f"median of {args.rounds} interleaved rounds:")
    print(f"  block pass    {median['floor'] * 1000:8.1f} ms  peak RSS {peak['floor']:7d} KiB  (the floor)")
    print(f"  validator     {median['validator'] * 1000:8.1f} ms  peak RSS {peak['validator']:7d} KiB  "
          f"({ratio:.2f}x the floor; target 2.00x; ReadIntegerRows)")
    print(f"  calls         {median['calls'] * 1000:8.1f} ms  peak RSS {peak['calls']:7d} KiB  "
          f"({median['calls'] / median['floor']:.2f}x the floor; a call per integer, space and line end)")
    print(f"  pointer loop  {median['pointer'] * 1000:8.1f} ms  peak RSS {peak['pointer']:7d} KiB  "
          f"({median['pointer'] / median['floor']:.2f}x the floor; mapped, no checks)")
    if "before" in median:
        print(f"  before        {median['before'] * 1000:8.1f} ms  peak RSS {peak['before']:7d} KiB  "
              f"({median['before'] / median['floor']:.2f}x the floor; the earlier build)")
    print(f"the slow case, a third of the first integers at the range's ends ({os.path.getsize(ends) / (1 << 20):.0f} MiB), "
          "no target:")
    print(f"  block pass    {median['ends floor'] * 1000:8.1f} ms  peak RSS {peak['ends floor']:7d} KiB  (its floor)")
    print(f"  validator     {median['ends'] * 1000:8.1f} ms  peak RSS {peak['ends']:7d} KiB  "
          f"({median['ends'] / median['ends floor']:.2f}x its floor)")
    if "ends before" in median:
        print(f"  before        {median['ends before'] * 1000:8.1f} ms  peak RSS {peak['ends before']:7d} KiB  "
              f"({median['ends before'] / median['ends floor']:.2f}x its floor; the earlier build)")
    if ratio > 2.0:
        print("  MISSED: target is the validator at most 2x the floor")
        return 1
    print("target met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
